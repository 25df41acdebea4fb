/*
 * Passes gestures on to a view controller in two steps a frame: Update runs the gesture handling,
 * which may call the handlers below, and LateUpdate then moves the view one smoothing step. The
 * controller is made on the first enable; until then a forwarded call does nothing.
 */
#include "features/dressup/camera/scale_helper.h"

#include "engine/platform/clock.h"
#include "engine/scene/node.h"

namespace diorama {

REGISTER_TYPE(ScaleHelper);

void ScaleHelper::OnEnable() {
    // A later enable keeps the controller, and with it the current framing, stand and room.
    if (!cameraController_) cameraController_.emplace(GetNode());
}

void ScaleHelper::Update() {
    HandleInput(engine::Time::Delta());
}

void ScaleHelper::LateUpdate() {
    if (cameraController_) cameraController_->OnUpdate(engine::Time::Delta());
}

void ScaleHelper::SwitchSpriteCamera(DressUpCameraController::LookMode mode, bool immediately) {
    if (cameraController_) cameraController_->SwitchSpriteCamera(mode, immediately);
}

bool ScaleHelper::HandleSwipeGesture(float dx, float dy, const Vector2& pos) {
    // The base class is asked first, so a gesture it takes never moves the view as well.
    if (!BaseSceneController::HandleSwipeGesture(dx, dy, pos) && cameraController_)
        cameraController_->OnSwipe(dx, dy);
    return true;
}

bool ScaleHelper::HandleSwipeEndGesture() {
    if (!BaseSceneController::HandleSwipeEndGesture() && cameraController_)
        cameraController_->OnSwipeEnd();
    return true;
}

bool ScaleHelper::HandlePinchGesture(float dp, float dx, float dy) {
    if (!BaseSceneController::HandlePinchGesture(dp, dx, dy) && cameraController_)
        cameraController_->OnPinch(dp, dx, dy);
    return true;
}

bool ScaleHelper::HandlePinchEndedGesture() {
    if (!BaseSceneController::HandlePinchEndedGesture() && cameraController_)
        cameraController_->OnPinchEnd();
    return true;
}

}  // namespace diorama
