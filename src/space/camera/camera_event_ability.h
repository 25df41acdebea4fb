#pragma once

#include "entity/ability.h"
#include "space/camera/camera_paramters.h"

namespace diorama {

class CameraDataComponent;

/// On the space camera: sorts the shown size into its zoom band every frame, locked or not.
class CameraEventAbility : public CSOAbilityComponent {
public:
    using CameraSizeStatus = diorama::CameraSizeStatus;

    CameraSizeStatus cameraSizeStatus() const { return cameraSizeStatus_; }

    /// The band of a size factor, with the data's bounds: the first rule that holds wins.
    static CameraSizeStatus UpdateCameraSizeState(const CameraDataComponent& data);

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    CameraSizeStatus cameraSizeStatus_ = CameraSizeStatus::None;
    Ref<CameraDataComponent> cameraDataComponent_;
};

}  // namespace diorama
