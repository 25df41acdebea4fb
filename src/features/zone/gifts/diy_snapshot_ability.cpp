/*
 * Takes a picture of the dressed prop from a given pose. `SpaceSnapshotDiy` puts the camera and
 * pose in members and awaits `SnapshotToLocal`, while the overrides below supply those members and
 * do the rendering. The members hold the settings of one snapshot, so calls must not overlap.
 */
#include "features/zone/gifts/diy_snapshot_ability.h"

#include <utility>

#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "space/snapshot/snap_shot_strategies.h"
#include "space/snapshot/snapshot_utility.h"

namespace diorama {

REGISTER_TYPE(PersonalZoneSnapshotDiyAbility);

Task<std::optional<std::string>> PersonalZoneSnapshotDiyAbility::SpaceSnapshotDiy(
    Ref<engine::Camera> camera, Vector3 targetPos, Vector3 targetRot,
    float cameraOrthographicSize) {
    targetCamera_ = std::move(camera);
    targetPos_ = targetPos;
    targetRot_ = targetRot;
    targetOrthographicSize_ = cameraOrthographicSize;
    // Built once and reused, so later pictures keep the screen width read on the first call.
    if (!imageRequest_) {
        const int width = engine::Platform::Get().screen.width;
        ImageRequest request;
        request.Width = width;
        request.Height = width;
        request.IsTransparent = true;
        request.Square = true;
        request.SaveImgName = std::string(SnapshotConstant::SpaceDiySnapShot);
        imageRequest_ = std::move(request);
    }
    // The prop's own picture: no interface, and not the edit scene's backdrop, which lies on
    // "Ignore Raycast"; but what the room hides from its own view is drawn.
    engine::LayerMask mask =
        targetCamera_ ? targetCamera_->cullingMask : engine::LayerMask::Everything();
    // Works on a local mask, leaving the given camera's `cullingMask` as it was. Layers are added
    // after the removal, so the hidden ones are drawn even if that camera leaves them out.
    mask = mask & ~engine::LayerMask::Of({"UI", "Ignore Raycast"});
    mask = mask | engine::LayerMask::Of({"Hidden_Player", "Hidden_Furniture"});
    std::string path = co_await SnapshotToLocal(*imageRequest_, mask);
    // Dropped once the picture is done, so the ability does not keep the camera alive; `GetCamera`
    // returns null until the next call.
    targetCamera_ = nullptr;
    // An empty path is how `GetSnapShotResoult` reports a failed render; callers get none instead.
    if (path.empty()) co_return std::nullopt;
    co_return path;
}

Ref<engine::Camera> PersonalZoneSnapshotDiyAbility::GetCamera(const Ref<CObject>&) {
    return targetCamera_;
}

void PersonalZoneSnapshotDiyAbility::SetCameraParamters(const Ref<CObject>&, const ImageRequest&,
                                                        const Ref<engine::Camera>& camera) {
    const Ref<engine::Node> node = camera->GetNode();
    // Overwrites the pose and size of the camera passed in with the values stored for this
    // snapshot.
    node->SetPosition(targetPos_);
    node->SetEulerAngles(targetRot_);
    camera->orthographicSize = targetOrthographicSize_;
}

std::string PersonalZoneSnapshotDiyAbility::GetSnapShotResoult(const Ref<engine::Camera>& camera,
                                                               const ImageRequest& imageRequest) {
    // The return type has no room for "none", so a failure becomes an empty string.
    return SnapshotUtility::BeginSnapshot<SnapShotCommonTrCutting>(camera, imageRequest)
        .value_or("");
}

}  // namespace diorama
