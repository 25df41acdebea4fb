/*
 * Derives taps, double taps, swipes and pinches from the number and positions of the touches in
 * each frame. HandleInput passes one touch to OneFinger, two or more to TowFinger and none to
 * Idel; these keep the shared flags and last positions and call the virtual handlers, whose
 * defaults here do nothing. A double tap is reported as the second touch lands, a single one by
 * Idel once the time for a second has run out. An interrupted gesture stays silent until every
 * finger is lifted.
 */
#include "features/dressup/camera/base_scene_controller.h"

#include <cmath>

#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "kit/raycast_utility.h"

namespace diorama {
namespace {

float cachedMaxTapMove = 0;

}  // namespace

// A 1920 by 1080 screen has a diagonal of about 2203 pixels and so allows about 110. A result of
// zero is not cached, so a later call measures again.
float BaseSceneController::MaxTapMove() {
    if (cachedMaxTapMove > 1e-6f) return cachedMaxTapMove;
    const auto& screen = engine::Platform::Get().screen;
    const long long squares = static_cast<long long>(screen.width) * screen.width +
                              static_cast<long long>(screen.height) * screen.height;
    const float move = 0.05f * std::sqrt(static_cast<float>(squares));
    if (move > 1e-6f) cachedMaxTapMove = move;
    return move;
}

void BaseSceneController::HandleInput(float deltaTime) {
    const bool handleTap = HandleTap();
    // The timer is only compared with kTapSeconds, so it need not grow once it has reached 1.
    if (handleTap && timer_ < 1) timer_ += deltaTime;
    const auto touches = engine::Input::Touches();
    if (touches.size() == 1) {
        const engine::Touch& touch = touches[0];
        // With taps detected, touches over the UI still drive the gestures; Click makes its own UI
        // check.
        OneFinger(touch.position, !handleTap && IsOverUI(touch.fingerId, touch.position));
    } else if (touches.size() >= 2) {
        const engine::Touch& first = touches[0];
        const engine::Touch& second = touches[1];
        const bool onUI = !handleTap && (IsOverUI(first.fingerId, first.position) ||
                                         IsOverUI(second.fingerId, second.position));
        TowFinger(first.position, second.position, onUI);
    } else {
        Idel();
    }
    OnUpdate();
}

void BaseSceneController::OneFinger(const Vector2& pos, bool onUI) {
    // Only a touch that lands on the UI after an idle frame is blocked. One that slides onto it
    // later carries on.
    if (onUI && idel_) interupted_ = true;
    const Vector2 previous = pos1_;
    idel_ = false;
    pos1_ = pos;
    if (interupted_) return;
    // A step of 10 pixels counts as 5. TowFinger's quarter of the two steps' sum gives the same 5
    // when both fingers move by 10.
    const Vector2 half = (pos - previous) * 0.5f;
    if (!onUI) {
        if (HandleTap() && !tapping_) {
            tapping_ = true;
            TapStart();
        }
        if (swiping_) {
            HandleSwipeGesture(half.x, half.y, pos);
        } else {
            swiping_ = true;  // The first frame of a swipe moves nothing.
        }
    }
    if (onUI && swiping_) HandleSwipeGesture(half.x, half.y, pos);
    // Reached when a pinch goes down to one finger. A swipe starting in this frame reports no
    // movement, which hides a jump of the position from one finger to the other.
    if (piching_) {
        piching_ = false;
        HandlePinchEndedGesture();
    }
}

void BaseSceneController::TowFinger(const Vector2& pos1, const Vector2& pos2, bool onUI) {
    if (onUI && idel_) interupted_ = true;
    const Vector2 previous1 = pos1_;
    const Vector2 previous2 = pos2_;
    idel_ = false;
    pos1_ = pos1;
    pos2_ = pos2;
    if (interupted_) return;
    if (piching_) {
        const float before = glm::distance(previous1, previous2);
        // Two fingers that started on one pixel have no scale to compare with yet.
        const float dp = before > 0 ? glm::distance(pos1, pos2) / before : 1.f;
        const Vector2 move = ((pos1 - previous1) + (pos2 - previous2)) * 0.25f;
        HandlePinchGesture(dp, move.x, move.y);
    } else if (!onUI) {
        piching_ = true;  // The first frame of a pinch changes nothing.
    }
    // A second finger cancels the tap and any wait for a double tap.
    if (tapping_) {
        tapping_ = false;
        doubleClickTrap_ = false;
    }
    if (swiping_) {
        swiping_ = false;
        HandleSwipeEndGesture();
    }
}

void BaseSceneController::Idel() {
    // Kept before the positions are zeroed, as TapEnd needs the point where the finger was lifted.
    const Vector2 last = pos1_;
    idel_ = true;
    interupted_ = false;
    pos1_ = pos2_ = Vector2(0);
    if (tapping_) {
        tapping_ = false;
        TapEnd(true, last);
    }
    if (piching_) {
        piching_ = false;
        HandlePinchEndedGesture();
    }
    if (swiping_) {
        swiping_ = false;
        HandleSwipeEndGesture();
    }
    // The timer runs from the touch's start: a tap lifted after 0.1 s is reported in the first
    // idle frame past 0.3 s. Click clears the trap, so it is reported once.
    if (HandleTap() && timer_ > kTapSeconds && doubleClickTrap_)
        Click(lastStartPos_.x, lastStartPos_.y, false);
}

void BaseSceneController::TapStart() {
    lastStartPos_ = pos1_;
    if (doubleClickTrap_ && timer_ <= kTapSeconds) {
        Click(pos1_.x, pos1_.y, true);
    } else {
        timer_ = 0;
    }
    doubleClickTrap_ = false;
}

void BaseSceneController::TapEnd(bool idel, const Vector2& lastPos) {
    doubleClickTrap_ = false;
    if (!idel || timer_ > kTapSeconds) return;
    if (glm::distance(lastStartPos_, lastPos) > MaxTapMove()) return;
    // From here on this is the lift point, which Idel hands to Click.
    lastStartPos_ = lastPos;
    doubleClickTrap_ = true;
}

// Both end handlers are called whatever the flags say, so overrides must accept an end without a
// start.
void BaseSceneController::Interupt() {
    if (!interupted_) {
        interupted_ = true;
        HandlePinchEndedGesture();
        HandleSwipeEndGesture();
        tapping_ = false;
    }
    doubleClickTrap_ = false;
}

Ref<engine::Camera> BaseSceneController::MainCamera() {
    Ref<engine::Camera> camera = mainCamera_.Lock();
    if (!camera) {
        camera = engine::Camera::Main();
        mainCamera_ = camera;
    }
    return camera;
}

void BaseSceneController::Click(float x, float y, bool doubleClick) {
    // Comes before the checks, so a tap that hits nothing also uses up the gesture.
    Interupt();
    const Vector2 point(x, y);
    const Ref<engine::Camera> camera = MainCamera();
    if (!camera || RaycastUtility::IsPointerOverUIObject(point)) return;
    const auto hit = engine::Physics::Raycast(camera->ScreenPointToRay(point));
    if (!hit || !hit->collider) return;
    if (doubleClick) {
        HandleSceneDoubleClickEvent(hit->node);
    } else {
        HandleSceneClickEvent(hit->node);
    }
}

bool BaseSceneController::HandleSceneClickEvent(const Ref<engine::Node>&) {
    return false;
}
bool BaseSceneController::HandleSceneDoubleClickEvent(const Ref<engine::Node>&) {
    return false;
}
bool BaseSceneController::HandleSwipeGesture(float, float, const Vector2&) {
    return false;
}
bool BaseSceneController::HandleSwipeEndGesture() {
    return false;
}
bool BaseSceneController::HandlePinchGesture(float, float, float) {
    return false;
}
bool BaseSceneController::HandlePinchEndedGesture() {
    return false;
}

}  // namespace diorama
