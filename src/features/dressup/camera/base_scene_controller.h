#pragma once

#include "base/math.h"
#include "base/ref.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/forward.h"

namespace engine {
class Camera;
}

namespace diorama {

/// Turns each frame's touches into taps, double taps, swipes and pinches for a scene, and hands
/// them to its handlers. A handler answers whether it took the gesture.
class BaseSceneController : public engine::Behaviour {
public:
    /// Seconds within which a lifted touch counts as a tap, and a second one as a double tap.
    static constexpr float kTapSeconds = 0.3f;

    /// Whether taps are detected.
    virtual bool HandleTap() const = 0;
    /// Whether the touch of that finger lies over the scene's own UI.
    virtual bool IsOverUI(int id, const Vector2& pos) const = 0;

    /// Reads this frame's touches; the scene calls it once a frame.
    virtual void HandleInput(float deltaTime);

    /// The farthest a finger may move and still tap, in pixels: a twentieth of the screen's
    /// diagonal, reckoned once for all controllers.
    static float MaxTapMove();

protected:
    virtual void TapStart();
    virtual void OneFinger(const Vector2& pos, bool onUI);
    virtual void TowFinger(const Vector2& pos1, const Vector2& pos2, bool onUI);
    virtual void Idel();

    virtual bool HandleSceneClickEvent(const Ref<engine::Node>& pickedObject);
    virtual bool HandleSceneDoubleClickEvent(const Ref<engine::Node>& pickedObject);
    virtual bool HandleSwipeGesture(float dx, float dy, const Vector2& pos);
    virtual bool HandleSwipeEndGesture();
    virtual bool HandlePinchGesture(float dp, float dx, float dy);
    virtual bool HandlePinchEndedGesture();
    virtual void OnUpdate() {}

private:
    void TapEnd(bool idel, const Vector2& lastPos);
    void Click(float x, float y, bool doubleClick);
    void Interupt();
    Ref<engine::Camera> MainCamera();

    bool idel_ = false;
    bool swiping_ = false;
    bool piching_ = false;
    bool tapping_ = false;
    bool doubleClickTrap_ = false;
    bool interupted_ = false;
    float timer_ = 0;
    Vector2 lastStartPos_{0};
    Vector2 pos1_{0};
    Vector2 pos2_{0};
    Weak<engine::Camera> mainCamera_;
};

}  // namespace diorama
