#pragma once

#include <string>

#include "base/connection.h"
#include "base/delegate.h"
#include "base/ordered_map.h"
#include "entity/ability.h"

namespace diorama {

class CSOIMAvatarIndicateTip;
class CSOIMBubbleTip;
class CSOCollection;
class ChatIMTipContext;
class UITipsViewBase;

/// Opens, toggles and closes the tips over the chat's two avatars, at most one indicator and one
/// bubble per user id, and carries out the indicator's buttons. Every tip closes when the camera
/// leaves the normal framing.
class ChatIMAvatarUIAbility final : public CSOAbilityComponent {
public:
    /// World units between the avatar's head and the point that its tips follow.
    static constexpr float kHeadOffset = 0.7f;

    /// Opens that user's indicator over their avatar, or closes it if it is open.
    void OpenAvatarIndicate(const std::string& uid);
    void CloseAvatarIndicate(const std::string& uid);
    /// Closes the indicators of every other user.
    void CloseOtherAvatarndicate(const std::string& uid);
    void CloseAllAvatarIndicate();

    void CloseAvatarBubbleTip(const std::string& uid);
    void CloseAvatarAllBubbleTip();

    /// Every indicator, then every bubble.
    void ClearAllUI();

    /// The bubble over the user's own avatar (`isMe`) or the friend's, opened once and refreshed
    /// at every call with the text, an icon of the chat's sprites by file name, and the action of a
    /// tap on it.
    void OpenAvatarBubbleTip(bool isMe, const std::string& text, const std::string& path,
                             Action<> callBack);
    void OpenAvatarBubbleTip(const std::string& uid, const Ref<CObject>& target,
                             const std::string& text, const std::string& path, Action<> callBack);

    // The indicator's buttons.

    /// The host's avatar editor.
    static void GoToCloth();
    /// The host's page for the friend's note name, if the friend's record is at hand; then every
    /// tip closes.
    void GoToReMark(const std::string& firendUserId);
    /// The personal zone of that user, full screen over the chat.
    static void GoToSpace(bool /*isMe*/, const std::string& uid) { EnterSpace(uid); }
    static void EnterSpace(const std::string& uid);

    const OrderedMap<std::string, Ref<CSOIMAvatarIndicateTip>>& AvatarIndicates() const {
        return avatarIndicates_;
    }
    const OrderedMap<std::string, Ref<CSOIMBubbleTip>>& BubbleTips() const { return bubbleTips_; }

private:
    void OnAdd() override;
    void OnStart() override;
    void OnActive(bool active) override;
    void OnRemove() override;

    /// The avatar object of that user, the user's own or the friend's.
    Ref<CObject> AvatarOf(const std::string& uid) const;
    /// Takes the tip off the chat's tips root.
    void Close(const Ref<UITipsViewBase>& tip) const;

    Ref<ChatIMTipContext> tipContext_;
    Ref<CSOCollection> cameraCollection_;
    Connection framings_;
    OrderedMap<std::string, Ref<CSOIMAvatarIndicateTip>> avatarIndicates_;
    OrderedMap<std::string, Ref<CSOIMBubbleTip>> bubbleTips_;
};

}  // namespace diorama
