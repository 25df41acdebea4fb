/*
 * Photographs a room for its cover or for a sample's thumbnail. SpaceSnapshot waits for OnUpdate
 * to find the elements complete, hides the grid, has DoSnapshot render and upload the picture,
 * then posts its address with the room's id. SnapshotSample takes the same path without the wait
 * or the post and returns the address. The two overrides at the end supply the framing and the
 * rendering.
 */
#include "features/zone/zone_snapshot_room.h"

#include "bridge/http_request.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/scene/waits.h"
#include "entity/entity.h"
#include "features/zone/room_builder.h"
#include "space/camera/space_camera_abilities.h"
#include "space/document/element_components.h"
#include "space/document/kind_markers.h"
#include "space/document/space_contexts.h"
#include "space/grid/views/space_grid_view_ability.h"
#include "space/snapshot/snap_shot_strategies.h"
#include "space/snapshot/snapshot_utility.h"

namespace diorama {

// Checks for completion only while a cover is pending. A missing collection counts as complete, so
// the wait cannot hang on it.
void PersonalZoneSnapshotRoomAbility::OnUpdate() {
    if (spaceSnapState_ != SpaceSnapState::START) return;
    if (!collection_ || AllCreated<CreateCompleteComponent>(*collection_)) {
        spaceSnapState_ = SpaceSnapState::CanSnap;
    }
}

// Falls back to all layers when there is no camera. The hidden layers are added after the removal,
// so they stay in even if `removed` names them.
engine::LayerMask PersonalZoneSnapshotRoomAbility::Mask(
    std::initializer_list<std::string_view> removed) const {
    const auto params = cso->GetAbility<SpaceCameraParamAbility>();
    const auto camera = params ? params->Camera() : nullptr;
    engine::LayerMask mask = camera ? camera->cullingMask : engine::LayerMask::Everything();
    mask = mask & ~engine::LayerMask::Of(removed);
    return mask | engine::LayerMask::Of({"Hidden_Player", "Hidden_Furniture"});
}

void PersonalZoneSnapshotRoomAbility::HideRoomGrid() const {
    const auto spaceId = cso->GetContext<SpaceIdContext>();
    if (!spaceId) return;
    if (const auto room = cso->GetChildByKey<SpaceIdDataComponent>(spaceId->SpaceId)) {
        if (const auto grid = room->GetAbility<SpaceGridViewAbility>()) grid->HidePlace();
    }
}

Task<> PersonalZoneSnapshotRoomAbility::SpaceSnapshot() {
    collection_ = cso->GetCollection<CreateCompleteComponent>();
    spaceSnapState_ = SpaceSnapState::START;
    co_await AttachTaskToComp(engine::WaitUntil(
        [this] {
            // Destruction and deactivation end the wait too; otherwise it could last forever if
            // updates stop and CanSnap is never reached.
            return cso->Destroyed() || !cso->Activated() ||
                   spaceSnapState_ == SpaceSnapState::CanSnap;
        },
        {}, engine::Phase::Update));
    // The wait may have ended for either reason, so this tells a ready room from one that is gone.
    if (IsCanceled() || cso->Destroyed() || !cso->Activated()) {
        spaceSnapState_ = SpaceSnapState::END;
        co_return;
    }
    HideRoomGrid();
    const auto [path, address] =
        co_await DoSnapshot(ImageRequest::CreateSpaceSnapshot(), Mask({"UI", "Ignore Raycast"}));
    spaceSnapState_ = SpaceSnapState::END;
    // The object may have been destroyed during the render or upload, and the lines below read its
    // contexts and collections.
    if (cso->Destroyed()) co_return;

    Json body{{"space_id", cso->GetContext<SpaceIdContext>()->SpaceId}, {"snapshot", address}};
    // The first background still alive gives the colour; with none, the body has no "bg_color".
    for (const auto& background :
         cso->GetCollection<SpaceCSOBackgroundComponent, ColorParamComponent>()->ObjectList()) {
        if (background->Destroyed()) continue;
        body["bg_color"] = ToJson(background->GetComp<ColorParamComponent>()->ColorParam());
        break;
    }
    co_await HttpRequest::HttpPostRequest(kSnapshotUploadPath, std::move(body));
}

// Removes only the "UI" layer, so unlike the cover it keeps what is on "Ignore Raycast".
Task<std::string> PersonalZoneSnapshotRoomAbility::SnapshotSample() {
    HideRoomGrid();
    const auto [path, address] =
        co_await DoSnapshot(ImageRequest::CreateRoomSampleSave(), Mask({"UI"}));
    co_return address;
}

Task<std::pair<std::string, std::string>> PersonalZoneSnapshotRoomAbility::DoSnapshot(
    ImageRequest imageRequest, engine::LayerMask cullingMask) {
    const std::string path = co_await SnapshotToLocal(std::move(imageRequest), cullingMask);
    const std::string address =
        co_await UploadSnapshot(path, std::string(SpaceSnapshotBaseAbility::ZONE_SPACE_SNAP));
    co_return {path, address};
}

void PersonalZoneSnapshotRoomAbility::SetCameraParamters(const Ref<CObject>& zone,
                                                         const ImageRequest& imageRequest,
                                                         const Ref<engine::Camera>& camera) {
    const auto params = zone->GetAbility<SpaceCameraParamAbility>();
    if (!params) return;
    auto showAll = params->GetShowAllParam(camera);
    if (!showAll) return;
    showAll->Height = 0.6f;
    // Comes before the scaling below, which multiplies the size set here.
    params->ApplyParamToCamera(camera, *showAll);
    const auto& screen = engine::Platform::Get().screen;
    if (imageRequest.Width > 0 && screen.width > 0) {
        const float request = static_cast<float>(imageRequest.Height) / imageRequest.Width;
        const float shown = static_cast<float>(screen.height) / screen.width;
        // Orthographic size is half the view's height, so this keeps the width when the picture's
        // shape differs from the screen's. On a 1000x2000 screen a 500x500 request halves it: size
        // 10 becomes 5, and the half width stays 5.
        camera->orthographicSize *= request / shown;
    }
    // Adds a margin of a tenth: 5 becomes 5.5.
    camera->orthographicSize *= 1.1f;
}

// A snapshot that yields nothing becomes an empty path.
std::string PersonalZoneSnapshotRoomAbility::GetSnapShotResoult(const Ref<engine::Camera>& camera,
                                                                const ImageRequest& imageRequest) {
    return SnapshotUtility::BeginSnapshot<SnapShotCommonTrCutting>(camera, imageRequest)
        .value_or("");
}

}  // namespace diorama
