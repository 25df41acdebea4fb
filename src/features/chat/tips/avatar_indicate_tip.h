#pragma once

#include <string>

#include "entity/forward.h"
#include "space/tips/ui_tips_view.h"
#include "widgets/bindings/chat_bindings.h"

namespace diorama {

/// The small menu over a tapped avatar of the chat: zone and dress-up for the user's own avatar
/// ("Self"), zone, note name and profile for the friend's ("Other"). Opened with [the chat object,
/// the avatar's user id, the avatar object]; its buttons go to the chat's tips ability.
class CSOIMAvatarIndicateTip final : public UITipsView<CSOIMAvatarIndicateTipRef> {
public:
    void OnOpen(const Args& args) override;

    const std::string& Uid() const { return uid_; }
    bool IsMe() const { return isMe_; }

    void OnBtnClothClick();
    void OnBtnEditClick();
    void OnBtnHomeClick();
    void OnBtnSpaceClick();

private:
    void OnEnable() override;
    void OnDisable() override;

    using UITipsViewBase::SetVisible;
    /// Shows the group of the avatar's owner and hides the other.
    void SetVisible();
    Ref<class ChatIMAvatarUIAbility> Tips() const;

    Weak<CObject> chatImCobject_;
    std::string uid_;
    Weak<CObject> avatarCobject_;
    bool isMe_ = false;
};

}  // namespace diorama
