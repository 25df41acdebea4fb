#pragma once

#include <string>

#include "base/delegate.h"
#include "engine/canvas/text.h"
#include "engine/scene/behaviour.h"
#include "engine/tween/tween.h"
#include "features/chat/gifs/whatsup_count.h"
#include "widgets/controls/buttons.h"

namespace diorama {

class Actor;
class ChatIMWhatsUpMgr;

/// The receive side of the WhatsUp action: a gif over an avatar that pulses once for each count
/// from the last one received, a counter beside it, and a button for the host's camera.
class ChatIMReceiveWhatsUp final : public engine::Behaviour {
public:
    enum class FromType { Service = 0, IM = 1 };

    static constexpr std::string_view _pfLastReceiveWhatsUpCount = "pfLastReceiveWhatsUpCount";
    static constexpr std::string_view _defTextCount = "x1";

    Ref<engine::Node> gif;
    Ref<engine::Text> countText;
    Ref<ExtendButton> CallNativeCameraBtn;

    FIELDS(gif, countText, CallNativeCameraBtn)

    std::string LastTextCount;  ///< The counter last shown, such as "x5"; empty when that was 1.
    Weak<ChatIMWhatsUpMgr> chatWhatsUpMgr;

    /// Shows the gif at `position` and counts it up to `count`; `onClick` is what the camera
    /// button then does. `fromType` is not used.
    void PlayReceiveWhatsUp(int count, FromType fromType, Action<> onClick, Vector3 position);
    void HideGif();
    /// Stores the friend, then reads their counter unless one is held.
    void SetCurrentFriendUid(const std::string& friendId);
    /// The avatar that the gif follows.
    void SetAvatar(const Ref<Actor>& provider) { avatar_ = provider; }
    /// Writes the counter under the friend, unless there is no friend.
    void SaveLastCount() const;

    void UpdatePosition(const Vector3& p);

    const std::string& FriendId() const { return friendId_; }
    const Vector3& CountTextUIPos() const { return countTextUIPos_; }
    /// The pulses of the last play, null before one.
    const Ref<engine::Sequence>& Pulses() const { return pulses_; }

private:
    void Start() override;
    void LateUpdate() override;

    void AddStep(int n);
    void OnCameraClick();

    Action<> callNativeCamera_;
    Vector3 countTextUIPos_{0};  ///< Where the counter stands on its canvas.
    Ref<engine::Sequence> pulses_;
    std::string friendId_;
    Weak<Actor> avatar_;
};

}  // namespace diorama
