/*
 * Renders the group owner's room into a picture and returns the path of the saved file. The
 * request and a mask of a single layer go to the base ability's snapshot, and the overridden steps
 * here frame the camera and take the picture. Framing also moves the owner's room onto that layer
 * and records its former layers, which DoSnapshot restores after success and failure alike.
 */
#include "features/hive/share/room_snap_ability.h"

#include "engine/render/camera.h"
#include "entity/cobject.h"
#include "features/hive/camera/zone_camera.h"
#include "features/hive/components.h"
#include "space/document/element_components.h"
#include "space/gestures/layer_helper.h"
#include "space/snapshot/snap_shot_strategies.h"
#include "space/snapshot/snapshot_utility.h"

namespace diorama {

ImageRequest HiveZoneRoomSnapAbility::CreateHiveSpaceSnapshot() {
    ImageRequest request;
    request.Width = kWidth;
    request.Height = kHeight;
    request.IsTransparent = true;
    request.SaveImgName = kImageName;
    return request;
}

Task<std::string> HiveZoneRoomSnapAbility::SnapshotHive() {
    // This must be the same layer that SetCameraParamters moves the room to, as the mask lets
    // nothing else into the picture.
    const auto mask = engine::LayerMask::OfLayer(LayerHelper::IgnoreLayer());
    const auto [path, same] = co_await DoSnapshot(CreateHiveSpaceSnapshot(), mask);
    co_return path;
}

Task<std::pair<std::string, std::string>> HiveZoneRoomSnapAbility::DoSnapshot(
    ImageRequest imageRequest, engine::LayerMask cullingMask) {
    std::string path;
    try {
        path = co_await SnapshotToLocal(std::move(imageRequest), cullingMask);
    } catch (...) {
        // A room left on the culled layer would never be picked by a tap again.
        BackLayer();
        throw;
    }
    BackLayer();
    co_return std::pair{path, path};
}

void HiveZoneRoomSnapAbility::SetCameraParamters(const Ref<CObject>& zoneCsoObject,
                                                 const ImageRequest&,
                                                 const Ref<engine::Camera>& camera) {
    const auto param = zoneCsoObject->GetAbility<HiveZoneCameraParamAbility>();
    // Both early returns leave the camera as it was and come before any layer is changed, so there
    // is nothing to restore.
    if (!param) return;
    auto fitted = param->GetShowAllParam(camera);
    if (!fitted) return;
    const auto group = zoneCsoObject->GetComp<HiveGroupDataComponent>();
    const auto model = group ? group->Value() : nullptr;
    const auto owner = model && !model->OwnerUserId.empty()
                           ? zoneCsoObject->GetChildByKey<SpaceIdDataComponent>(model->OwnerUserId)
                           : nullptr;
    // The fit for the whole apartment is re-centred on the owner's room. Without an owner id, or a
    // room keyed by it, the fitted position stays and no layer changes.
    if (owner && owner->Transform()) {
        fitted->Position = owner->Transform()->Position();
        orginLayer_ =
            LayerUtility::SetObjLayer(owner->Transform(), LayerHelper::IgnoreLayer(), true);
    }
    fitted->Height = kHeightOffset;
    fitted->Size = kSize;
    param->ApplyParamToCamera(camera, *fitted);
    // Set after the parameters are applied, so this size holds whatever they wrote. Being half the
    // height, 8.9 shows 17.8 world units from top to bottom, and about 11.85 across at 586 by 880.
    camera->orthographicSize = kSize;
}

std::string HiveZoneRoomSnapAbility::GetSnapShotResoult(const Ref<engine::Camera>& camera,
                                                        const ImageRequest& imageRequest) {
    // A render without a result becomes an empty path, which callers must tell apart from a saved
    // file.
    return SnapshotUtility::BeginSnapshot<SnapShotCommonTr>(camera, imageRequest).value_or("");
}

void HiveZoneRoomSnapAbility::BackLayer() {
    if (cso->Destroyed() || orginLayer_.empty()) return;
    // The record is emptied as it is handed over, so a second call finds nothing to restore and
    // cannot undo a later layer change.
    LayerUtility::RestoreLayers(std::exchange(orginLayer_, {}));
}

}  // namespace diorama
