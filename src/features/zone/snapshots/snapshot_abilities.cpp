/*
 * Renders pictures of a zone through three abilities: the room cover and sample, four examine
 * views, and a moment photo. Each starts a shot with SnapshotToLocal, passing an ImageRequest and
 * a layer mask; the ability's own SetCameraParamters then frames the camera and its
 * GetSnapShotResoult renders and gives the local path, empty on failure. Cover, sample and examine
 * pictures are uploaded afterwards, while the moment photo stays in memory and is handed to a
 * callback. Uploads suspend, so the zone may go away between steps and the longer flows check for
 * that.
 */
#include "features/zone/snapshots/snapshot_abilities.h"

#include "base/log.h"
#include "bridge/host_names.h"
#include "bridge/http_request.h"
#include "bridge/native_manager.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "engine/scene/waits.h"
#include "entity/entity.h"
#include "features/zone/loading/room_builder.h"
#include "features/zone/loading/zone_builder.h"
#include "features/zone/loading/zone_faster.h"
#include "services/root/my_app.h"
#include "space/camera/camera_data_component.h"
#include "space/camera/space_camera_abilities.h"
#include "space/document/element_components.h"
#include "space/document/kind_markers.h"
#include "space/document/placement.h"
#include "space/document/space_contexts.h"
#include "space/elements/cso_faster.h"
#include "space/elements/space_factory_ability.h"
#include "space/grid/views/space_grid_view_ability.h"
#include "space/snapshot/snap_shot_strategies.h"
#include "space/snapshot/snapshot_utility.h"

namespace diorama {
namespace {

// Gives an empty id when the zone carries no SpaceIdContext; the zone itself must not be null.
std::string SpaceIdOf(const Ref<CObject>& zone) {
    const auto spaceId = zone->GetContext<SpaceIdContext>();
    return spaceId ? spaceId->SpaceId : "";
}

bool ZoneGone(const Ref<CObject>& zone) {
    return !zone || zone->Destroying();
}

}  // namespace

// Starts from what the zone camera shows, or from every layer when there is no camera. The two
// hidden layers are added last, so they are in the mask even if the camera leaves them out or the
// caller lists them as removed.
engine::LayerMask ZoneSnapshotMask(const Ref<CObject>& zone,
                                   std::initializer_list<std::string_view> removed) {
    const auto param = zone->GetAbility<SpaceCameraParamAbility>();
    const auto& camera = param ? param->Camera() : nullptr;
    engine::LayerMask mask = camera ? camera->cullingMask : engine::LayerMask::Everything();
    for (const std::string_view layer : removed) mask = mask & ~engine::LayerMask::Of({layer});
    return mask | engine::LayerMask::Of({"Hidden_Player", "Hidden_Furniture"});
}

// The room cover and the sample thumbnail

void PersonalZoneSnapshotRoomAbility::SpaceSnapshot() {
    // Order matters: OnUpdate takes a null collection as nothing left to create, so the collection
    // is fetched before START is set, and START is set before TakeCover begins to wait for
    // CanSnap.
    collection_ = cso->GetCollection<CreateCompleteComponent>();
    spaceSnapState_ = SpaceSnapState::START;
    TakeCover();
}

// Only moves START on to CanSnap, once the collected objects are all created; this is what
// releases the wait in TakeCover.
void PersonalZoneSnapshotRoomAbility::OnUpdate() {
    if (spaceSnapState_ != SpaceSnapState::START) return;
    if (!collection_ || AllCreated<CreateCompleteComponent>(*collection_)) {
        spaceSnapState_ = SpaceSnapState::CanSnap;
    }
}

// The local reference keeps the zone object alive across the waits. The wait also ends when the
// zone goes or is deactivated, so the cause is tested again before anything is rendered.
Task<> PersonalZoneSnapshotRoomAbility::TakeCover() {
    const Ref<CObject> zone = cso;
    co_await engine::WaitUntil([this, zone] {
        return ZoneGone(zone) || !zone->Activated() || spaceSnapState_ == SpaceSnapState::CanSnap;
    });
    if (ZoneGone(zone) || !zone->Activated()) {
        spaceSnapState_ = SpaceSnapState::END;
        co_return;
    }
    HideRoomPlaces();
    const auto [local, address] = co_await DoSnapshot(
        ImageRequest::CreateSpaceSnapshot(), ZoneSnapshotMask(zone, {"UI", "Ignore Raycast"}));
    // END means that the picture step is over; the post that tells the server about it is still to
    // come.
    spaceSnapState_ = SpaceSnapState::END;

    Json body{{"space_id", SpaceIdOf(zone)}, {"snapshot", address}};
    // The first background not yet destroyed gives the colour, and the rest are ignored. With
    // none, the body is posted without bg_color.
    for (const auto& background :
         zone->GetCollection<SpaceCSOBackgroundComponent, ColorParamComponent>()->ObjectList()) {
        if (background->Destroyed()) continue;
        body["bg_color"] = ToJson(FastBackground(background).ColorParam()->ColorParam());
        break;
    }
    co_await HttpRequest::HttpPostRequest(kSnapshotUploadPath, std::move(body));
}

// Unlike the cover, this does not wait for objects to be created: it renders the room as it
// stands. It also leaves the "Ignore Raycast" layer as the zone camera has it.
Task<std::string> PersonalZoneSnapshotRoomAbility::SnapshotSample() {
    HideRoomPlaces();
    const auto [local, address] =
        co_await DoSnapshot(ImageRequest::CreateRoomSampleSave(), ZoneSnapshotMask(cso, {"UI"}));
    co_return address;
}

// Gives the local path first and the uploaded address second.
Task<std::pair<std::string, std::string>> PersonalZoneSnapshotRoomAbility::DoSnapshot(
    ImageRequest imageRequest, engine::LayerMask cullingMask) {
    std::string local = co_await SnapshotToLocal(std::move(imageRequest), cullingMask);
    std::string address = co_await UploadSnapshot(local, std::string(ZONE_SPACE_SNAP));
    co_return std::pair(std::move(local), std::move(address));
}

// The room is the zone's child keyed by the zone's own space id. Without a room or a grid view
// there is nothing to hide.
void PersonalZoneSnapshotRoomAbility::HideRoomPlaces() const {
    const auto room = cso->GetChildByKey<SpaceIdDataComponent>(SpaceIdOf(cso));
    if (!room) return;
    if (const auto grid = room->GetAbilityByBaseClass<SpaceGridViewAbility>()) grid->HidePlace();
}

void PersonalZoneSnapshotRoomAbility::SetCameraParamters(const Ref<CObject>& zoneCsoObject,
                                                         const ImageRequest& imageRequest,
                                                         const Ref<engine::Camera>& camera) {
    const auto param = zoneCsoObject->GetAbility<SpaceCameraParamAbility>();
    if (!param) return;
    auto all = param->GetShowAllParam(camera);
    if (!all) return;
    all->Height = 0.6f;
    param->ApplyParamToCamera(camera, *all);
    const auto& screen = engine::Platform::Get().screen;
    // Guards the divisions below; on this way out the camera keeps the show-all framing.
    if (imageRequest.Width <= 0 || screen.width <= 0 || screen.height <= 0) return;
    const float request = float(imageRequest.Height) / float(imageRequest.Width);
    const float shown = float(screen.height) / float(screen.width);
    // Orthographic size is half the view's height, so scaling it by the ratio of the two aspects
    // keeps the width seen on screen, and 1.1 adds a tenth as margin. A square picture on a 1000
    // by 2000 screen gives 1 / 2 * 1.1 = 0.55 of the size.
    camera->orthographicSize *= request / shown * 1.1f;
}

std::string PersonalZoneSnapshotRoomAbility::GetSnapShotResoult(const Ref<engine::Camera>& camera,
                                                                const ImageRequest& imageRequest) {
    return SnapshotUtility::BeginSnapshot<SnapShotCommonTrCutting>(camera, imageRequest)
        .value_or("");
}

// The examine views

void PersonalZoneSnapshotExaineAbility::TryToUploadSpaceSnapshot(
    const Ref<ServiceResult>& result, const Ref<WaitableSignal>& signal) {
    // The id is copied now because the callbacks run after uploads, when the zone may be gone.
    const std::string spaceId = SpaceIdOf(cso);
    SnapshotExamineTask(
        [result, signal, spaceId](const std::vector<std::string>& list) {
            // The indexes rely on the order in which RunExamine reports the views. The value is
            // filled in before the signal finishes, so whoever waits finds it; on failure the
            // signal finishes with the value untouched.
            result->Value = Json{{"space_id", spaceId},
                                 {"space_bird_eye_view", list.at(0)},
                                 {"space_right_view", list.at(1)},
                                 {"space_front_view", list.at(2)},
                                 {"space_left_view", list.at(3)}};
            signal->Finish();
        },
        [signal] { signal->Finish(); });
}

void PersonalZoneSnapshotExaineAbility::SnapshotExamineTask(EndCallBack endCallBack,
                                                            std::function<void()> callFail) {
    RunExamine(std::move(endCallBack), std::move(callFail));
}

// Renders the four views one after another, then uploads them in the same order. The callbacks are
// taken by value since they must outlive the call that started this. An exception from a render or
// an upload is logged and ends in callFail.
Task<> PersonalZoneSnapshotExaineAbility::RunExamine(EndCallBack endCallBack,
                                                     std::function<void()> callFail) {
    using enum ExamineDirection;
    const Ref<CObject> zone = cso;
    // The host waits for this answer with no time-out: every way out of here must give one.
    try {
        std::vector<std::string> local;
        // This order fixes the indexes used at the end: 0 left, 1 overlook, 2 right, 3 positive.
        // So uploaded[1] is reported first and becomes "space_bird_eye_view".
        for (const ExamineDirection direction :
             {LeftLookView, OverLookView, RightLookView, PositiveLookView}) {
            local.push_back(co_await SnapshotExamine(direction));
            if (ZoneGone(zone)) {
                callFail();
                co_return;
            }
        }
        std::vector<std::string> uploaded;
        for (const std::string& path : local) {
            uploaded.push_back(co_await UploadSnapshotEx(path));
            // Checked after the last upload too, so a zone lost by then fails the whole answer
            // even with four addresses at hand.
            if (ZoneGone(zone)) {
                callFail();
                co_return;
            }
        }
        // Rendered left first, the left view is reported last.
        endCallBack({uploaded[1], uploaded[2], uploaded[3], uploaded[0]});
    } catch (const std::exception& error) {
        Log::Error("空间巡检截图失败: {}", error.what());
        callFail();
    }
}

// The direction travels inside the request, where SetCameraParamters reads it back as dirction.
Task<std::string> PersonalZoneSnapshotExaineAbility::SnapshotExamine(
    ExamineDirection examineDirection) {
    return SnapshotToLocal(ImageRequest::CreatemExamine(examineDirection),
                           ZoneSnapshotMask(cso, {"UI"}));
}

// An empty address here means the zone went away; RunExamine makes the same check right after and
// reports failure.
Task<std::string> PersonalZoneSnapshotExaineAbility::UploadSnapshotEx(std::string LocalImagePath) {
    if (ZoneGone(cso)) co_return "";
    co_return co_await UploadSnapshot(std::move(LocalImagePath), std::string(ZONE_SPACE));
}

// Sets the angle and size only; the caller adds the position. With a show-all size of 10,
// PositiveLookView gets 0.9 * 10 * 0.5 = 4.5 and the other views 5. A value outside the switch
// gets no rotation and factor 1.
SnapshotCameraParam PersonalZoneSnapshotExaineAbility::GetCameraParamByExamineDir(
    ExamineDirection direction, float showAllSize) {
    struct View {
        Vector3 rotation;
        float factor;
    };
    const View view = [direction]() -> View {
        switch (direction) {
            case ExamineDirection::OverLookView: return {{64.216f, -159.297f, 0}, 1};
            case ExamineDirection::RightLookView: return {{29, -102, 0}, 1};
            case ExamineDirection::PositiveLookView: return {{26.889f, -147.565f, 0}, 0.9f};
            case ExamineDirection::LeftLookView: return {{15, -181, 0}, 1};
        }
        return {Vector3(0), 1};
    }();
    SnapshotCameraParam param;
    param.Rotation = view.rotation;
    param.OrthographicSize = view.factor * showAllSize * 0.5f;
    return param;
}

Vector3 PersonalZoneSnapshotExaineAbility::GetCameraPosExamine(const Vector3& angle) const {
    Vector3 centre(0);
    if (const auto grid = FastPersonalZone(cso).SpaceCameraGridData()) {
        centre = (Vector3(grid->CameraMinSize) + Vector3(grid->CameraMaxSize)) * 0.5f;
    }
    const Vector3 step = FromEuler({angle.x, angle.y, 0}) * kForward;
    const Vector3 root = cso->Transform() ? cso->Transform()->Position() : Vector3(0);
    return Vector3(centre.x * kGridUnit + step.x, step.y + 2, centre.z * kGridUnit + step.z) + root;
}

void PersonalZoneSnapshotExaineAbility::SetCameraParamters(const Ref<CObject>& zoneCsoObject,
                                                           const ImageRequest& imageRequest,
                                                           const Ref<engine::Camera>& camera) {
    const auto param = zoneCsoObject->GetAbility<SpaceCameraParamAbility>();
    const auto zoneAll = param ? param->GetShowAllParam() : std::nullopt;
    SnapshotCameraParam placement =
        GetCameraParamByExamineDir(imageRequest.dirction, zoneAll ? zoneAll->Size : 0);
    placement.Position = GetCameraPosExamine(placement.Rotation);
    if (param) {
        if (const auto all = param->GetShowAllParam(camera))
            param->ApplyParamToCamera(camera, *all);
    }
    // These come after ApplyParamToCamera so that the examine placement and size have the last
    // word over the show-all values.
    const Ref<engine::Node> node = camera->GetNode();
    node->SetLocalPosition(placement.Position);
    node->SetLocalEulerAngles(placement.Rotation);
    node->SetLocalScale(placement.Scale);
    camera->orthographicSize = placement.OrthographicSize;
}

std::string PersonalZoneSnapshotExaineAbility::GetSnapShotResoult(
    const Ref<engine::Camera>& camera, const ImageRequest& imageRequest) {
    return SnapshotUtility::BeginSnapshot<SnapShotCommonTrCutting>(camera, imageRequest)
        .value_or("");
}

// The moment photo

void PersonalZoneSnapshotMomentAbility::SpaceSnapshotMomonets(ImageRequest imageRequest,
                                                              CallBack callBack) {
    // The task is read without being awaited, so this works only while SnapshotToLocal completes
    // without suspending; otherwise IsDone is false and the callback gets null.
    const Task<std::string> render =
        SnapshotToLocal(std::move(imageRequest), ZoneSnapshotMask(cso, {"UI"}));
    // The render is done within the call.
    const bool ok = render.IsDone() && !render.Result().empty() && rendered_;
    // The pointer leads to this ability's own member, which the next shot or ReleaseTexture
    // empties, so the receiver must not rely on it beyond that.
    if (callBack) callBack(ok ? &snapshotResult_ : nullptr);
}

// Uses the shadow parameters with no correction for the picture's aspect. Without them the camera
// is left as it was.
void PersonalZoneSnapshotMomentAbility::SetCameraParamters(const Ref<CObject>& zoneCsoObject,
                                                           const ImageRequest&,
                                                           const Ref<engine::Camera>& camera) {
    const auto param = zoneCsoObject->GetAbility<SpaceCameraParamAbility>();
    if (!param) return;
    if (const auto shown = param->GetShadowParam()) param->ApplyParamToCamera(camera, *shown);
}

std::string PersonalZoneSnapshotMomentAbility::GetSnapShotResoult(
    const Ref<engine::Camera>& camera, const ImageRequest& imageRequest) {
    // Drops the previous photo before rendering, so at most one texture is held, and a failed
    // render leaves no old picture behind.
    ReleaseTexture();
    auto result =
        SnapshotUtility::BeginSnapshotWithTexture<SnapShotScreenCenter>(camera, imageRequest);
    rendered_ = result.has_value();
    if (!result) return "";
    snapshotResult_ = std::move(*result);
    return snapshotResult_.SavePath;
}

// The exchange leaves null in the result, so a repeated call destroys nothing twice. The path and
// flag are reset even when there was no texture.
void PersonalZoneSnapshotMomentAbility::ReleaseTexture() {
    if (const auto texture = std::exchange(snapshotResult_.ScreenShotTexture2D, nullptr)) {
        texture->Destroy();
    }
    snapshotResult_.SavePath.clear();
    rendered_ = false;
}

}  // namespace diorama
