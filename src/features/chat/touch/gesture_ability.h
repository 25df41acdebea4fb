#pragma once

#include <span>
#include <string>

#include "engine/render/forward.h"
#include "entity/ability.h"
#include "space/gestures/player_input_gesture.h"

namespace diorama {

/// The chat scene's gesture receiver: a tap on an avatar toggles its tip, a tap elsewhere closes
/// every tip, and a double tap on an avatar pokes it. Only taps and double taps do anything.
class ChatIMGesture final : public Object, public IPlayerInputGesture {
public:
    explicit ChatIMGesture(const Ref<CObject>& chatImCobject) : chatImCobject_(chatImCobject) {}

    /// Whatever UI lies under the finger covers the scene.
    std::span<const std::string> IgnoreOverUITags() const override { return {}; }
    bool isCanTwoEndTriggerOne() const override { return false; }
    void ProcessClickDown(const Vector2& /*pos*/) override {}
    void ProcessClick(const Vector2& pos) override;
    void ProcessDoubleClick(const Vector2& pos) override;
    void ProcessPressing(const Vector2& /*pos*/) override {}
    void ProcessDrag(const Vector2& /*pos*/) override {}
    void ProcessDragEnd() override {}
    void ProcessTwoFingerStart(const Vector2& /*pos1*/, const Vector2& /*pos2*/) override {}
    void ProcessTwoFinger(const Vector2& /*pos1*/, const Vector2& /*pos2*/) override {}
    void ProcessTwoFingerEnd() override {}
    void Dispose() override;

    /// The chat camera, cached once found; null while the chat has none.
    Ref<engine::Camera> Camera();

    /// The avatar object under a screen position (pixels from the lower left), or null: a ray on
    /// the player layer whose hit carries, on itself or below, the tag of an avatar of the chat.
    static Ref<CObject> SelectCsObject(const Vector2& position, const Ref<engine::Camera>& camera,
                                       const Ref<CObject>& chatImCobject);

    /// A poke message to that user, from the signed-in one. The poke plays when the host relays it
    /// back.
    static void SendToNaPoke(const std::string& userId);

private:
    Weak<CObject> chatImCobject_;
    Weak<engine::Camera> camera_;
};

/// Owns the chat scene's touch dispatcher and its receiver from its adding to its removal, and
/// polls the touches every frame.
class ChatImGestureAbility final : public CSOAbilityComponent {
public:
    const Ref<ChatIMGesture>& Receiver() const { return gesture_; }
    const Ref<PlayerInputGesture>& Dispatcher() const { return playerInputGesture_; }

private:
    void OnAdd() override;
    void OnUpdate() override;
    void OnRemove() override;

    Ref<PlayerInputGesture> playerInputGesture_;
    Ref<ChatIMGesture> gesture_;
};

}  // namespace diorama
