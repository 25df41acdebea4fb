/*
 * Compares the shown size with four descending limits each frame and keeps the resulting band.
 */
#include "space/camera/camera_event_ability.h"

#include "space/camera/camera_data_component.h"
#include "space/camera/camera_faster.h"

namespace diorama {

void CameraEventAbility::OnStart() {
    cameraSizeStatus_ = CameraSizeStatus::None;
    cameraDataComponent_ = FastCamera(cso).CameraData();
}

void CameraEventAbility::OnUpdate() {
    if (cameraDataComponent_) cameraSizeStatus_ = UpdateCameraSizeState(*cameraDataComponent_);
}

CameraSizeStatus CameraEventAbility::UpdateCameraSizeState(const CameraDataComponent& data) {
    const float s = data.Shadow().Size;
    // Each test relies on the larger limits having failed. With MaxSize 8 and a shown BaseScale of
    // 1 the limits are 12, 10.8, 7.9 and 6.9, so 11 is MiddleFar and 7.5 is Middle.
    if (s >= data.MiddleFarMaxSize()) return CameraSizeStatus::BigFar;
    if (s > data.FarMaxSize()) return CameraSizeStatus::MiddleFar;
    if (s > data.MiddleMaxSize()) return CameraSizeStatus::Far;
    if (s > CameraDataComponent::NearMaxSize()) return CameraSizeStatus::Middle;
    return CameraSizeStatus::Near;
}

}  // namespace diorama
