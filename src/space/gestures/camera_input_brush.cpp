/*
 * Passes a zone's clicks, drags and two-finger moves to the input ability of its camera. Without a
 * camera or such an ability input_ stays null and the gestures do nothing.
 */
#include "space/gestures/camera_input_brush.h"

#include "space/camera/camera_input_ability.h"
#include "space/camera/space_camera_abilities.h"

namespace diorama {

CameraInputBrush::CameraInputBrush(const Ref<CObject>& zone) {
    if (const auto camera = FindZoneCamera(zone)) {
        input_ = camera->GetAbilityByBaseClass<CameraInputAbility>();
    }
}

void CameraInputBrush::Click() {
    if (input_) input_->Click();
}

void CameraInputBrush::UpdateDrag(const Vector2& pos) {
    if (!input_) return;
    // exchange returns the old flag, so DragStart runs for the first step alone; that step then
    // goes to Draging too.
    if (!std::exchange(dragging_, true)) input_->DragStart(pos);
    input_->Draging(pos);
}

void CameraInputBrush::EndDrag() {
    // Reset so that the next UpdateDrag starts a new drag.
    dragging_ = false;
    if (input_) input_->DragEnd();
}

void CameraInputBrush::StartTwoFiggerDrag(const Vector2& pos1, const Vector2& pos2) {
    if (input_) input_->TwoDragStart(pos1, pos2);
}

void CameraInputBrush::UpdateTwoFingerDrag(const Vector2& pos1, const Vector2& pos2) {
    if (input_) input_->TwoDraging(pos1, pos2);
}

void CameraInputBrush::EndTwoFingerDrag() {
    if (input_) input_->TwoDragEnd();
}

}  // namespace diorama
