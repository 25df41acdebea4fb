#pragma once

#include "entity/ability.h"
#include "features/chat/records.h"

namespace diorama {

/// Makes the chat's camera object and hands it each framing the host asks for.
class ChatIMCameraAbility final : public CSOAbilityComponent {
public:
    /// The camera object "ChatIMCameraCObject", which starts on the type-0 framing.
    void CreateCameraCSO();

    /// Keeps the record and gives it to the camera object, which moves the camera. Null does
    /// nothing.
    void SetCameraChange(Ref<CameraParamInfo> cameraParamInfo);

    const Ref<CObject>& CameraCOBject() const { return cameraCObject_; }
    const Ref<CameraParamInfo>& CameraParam() const { return cameraParamInfo_; }

private:
    Ref<CObject> cameraCObject_;
    Ref<CameraParamInfo> cameraParamInfo_;
};

}  // namespace diorama
