/*
 * Creates the chat's camera object and passes framings to it through its parameter component,
 * keeping the latest one for callers to read.
 */
#include "features/chat/camera/camera_ability.h"

#include "entity/entity.h"
#include "features/chat/camera/camera_builder.h"

namespace diorama {

void ChatIMCameraAbility::CreateCameraCSO() {
    cameraCObject_ = CSO::CreateWithParent<ChatIMCameraBuilder>(cso, "ChatIMCameraCObject");
    // A default record gives the camera object a framing before the host asks for one.
    SetCameraChange(New<CameraParamInfo>());
}

void ChatIMCameraAbility::SetCameraChange(Ref<CameraParamInfo> cameraParamInfo) {
    if (!cameraParamInfo) return;
    cameraParamInfo_ = cameraParamInfo;
    if (!cameraCObject_) return;
    if (const auto param = cameraCObject_->GetComp<ChatIMCameraParamInfoDataComponent>()) {
        param->SetValue(std::move(cameraParamInfo));
    }
}

}  // namespace diorama
