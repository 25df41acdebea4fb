/*
 * Photographs a zone with a temporary camera and sends the saved picture to the host.
 * SnapshotToLocal runs TakeSnapshot to its end without suspending: it picks the folder, copies the
 * space camera's settings, then lets the subclass frame the shot and render it. UploadSnapshot is
 * a separate step that takes a saved path and does wait, for the host's reply.
 */
#include "space/snapshot/space_snapshot_base_ability.h"

#include "base/text.h"
#include "bridge/host_names.h"
#include "bridge/native_manager.h"
#include "bridge/upload_image.h"
#include "engine/render/camera.h"
#include "space/camera/space_camera_abilities.h"
#include "space/snapshot/snapshot_utility.h"

namespace diorama {

Task<std::string> SpaceSnapshotBaseAbility::SnapshotToLocal(ImageRequest imageRequest,
                                                            engine::LayerMask cullingMask) {
    co_return TakeSnapshot(imageRequest, cullingMask);
}

std::string SpaceSnapshotBaseAbility::TakeSnapshot(ImageRequest& imageRequest,
                                                   engine::LayerMask cullingMask) {
    // Replaces any folder that the caller put in the request; it is empty while nobody is signed
    // in.
    imageRequest.SaveFolderName = SnapshotHelper::GetCommonSaveFolder().value_or("");
    const Ref<engine::Camera> spaceCamera = GetCamera(cso);
    const auto node = engine::Node::Create("InnerSnapshotCamera");
    // The snapshot camera goes however the render ends.
    const struct Cleanup {
        Ref<engine::Node> node;
        ~Cleanup() { node->DestroyNow(); }
    } cleanup{node};
    const auto snapCamera = node->AddComponent<engine::Camera>();
    // The copied attributes go first, so that the subclass's framing has the last word.
    SetCameraAttribute(spaceCamera, snapCamera, cullingMask);
    SetCameraParamters(cso, imageRequest, snapCamera);
    return GetSnapShotResoult(snapCamera, imageRequest);
}

Ref<engine::Camera> SpaceSnapshotBaseAbility::GetCamera(const Ref<CObject>& zoneCsoObject) {
    const auto param = zoneCsoObject->GetAbilityByBaseClass<SpaceCameraParamAbility>();
    // Null when the zone has no such ability; SetCameraAttribute then copies nothing and the new
    // camera keeps its own defaults.
    return param ? param->Camera() : nullptr;
}

void SpaceSnapshotBaseAbility::SetCameraAttribute(const Ref<engine::Camera>& spaceCamera,
                                                  const Ref<engine::Camera>& snapCamera,
                                                  engine::LayerMask cullingMask) {
    if (spaceCamera) {
        snapCamera->orthographic = spaceCamera->orthographic;
        snapCamera->farClipPlane = spaceCamera->farClipPlane;
        snapCamera->nearClipPlane = spaceCamera->nearClipPlane;
        snapCamera->clearFlags = spaceCamera->clearFlags;
        snapCamera->backgroundColor = spaceCamera->backgroundColor;
    }
    snapCamera->renderPostProcessing = true;
    snapCamera->SetName("InnerSnapshotCamera");
    // Overrides the projection copied above: the picture is orthographic even when the space
    // camera is not.
    snapCamera->orthographic = true;
    snapCamera->targetTexture = nullptr;
    snapCamera->SetEnabled(false);
    snapCamera->cullingMask = cullingMask;
}

Task<std::string> SpaceSnapshotBaseAbility::UploadSnapshot(std::string LocalImagePath,
                                                           std::string snapType,
                                                           std::optional<std::string> compress) {
    // Trimming only decides whether the path is blank; it is sent as it was given.
    if (Trim(LocalImagePath).empty()) co_return "";
    const auto reply = co_await NativeManager::SendNativeService(
        HostApi::ImageService::kUploadImage, UploadImageClass{LocalImagePath, snapType, compress});
    if (!reply->IsValid()) co_return "";
    const auto result = reply->TryResultAs<UploadImageResultDataClass>();
    co_return result ? result->url : "";
}

}  // namespace diorama
