/*
 * Creates the hive camera, frames the apartment or one room with it, and flies it between the two.
 * A flight first claims the zone's camera state, then records the room in focus, and only then
 * starts the movement; its end callback runs the caller's action and hands over to the framing
 * ability. The state is shared by the flights and decides whether a new one may start. Callbacks
 * check that the zone's object still exists, since a flight can outlast it.
 */
#include "features/hive/camera/zone_camera.h"

#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "entity/entity.h"
#include "features/hive/camera/camera_object.h"
#include "features/hive/states/zone_faster.h"
#include "space/camera/camera_data_component.h"
#include "space/camera/camera_view_ability.h"
#include "space/camera/ormely_space_camera.h"
#include "space/document/element_components.h"

namespace diorama {
namespace {

/// Remaining fractions of size, angle and position at which a flight to a room counts as close.
constexpr float kCloseSize = 0.15f;
constexpr float kCloseAngle = 0.15f;
constexpr float kClosePosition = 0.16f;

constexpr std::string_view kSceneCameraName = "Camera";

// The room must not be null; one without a transform node counts as standing at the origin.
Vector3 WorldPosition(const Ref<CObject>& room) {
    const auto& node = room->Transform();
    return node ? node->Position() : Vector3(0);
}

}  // namespace

// Creation

void HiveZoneCreateCameraAbility::CreateCameraBuilderAndEnter() {
    cameraCObject_ = CSO::CreateWithParent<HiveCameraBuilder>(cso, "HiveZoneCamera");
    cameraCObject_->EnterState<HiveCameraNoneState>();
    // The scene's own camera, which drew the backdrop behind the loading card, hands the
    // apartment's camera its clear colour and rests behind it.
    const auto view = cameraCObject_->GetView<CameraViewAbility>();
    const auto& camera = view ? view->Camera() : nullptr;
    if (!camera) return;
    // Stored before ShowRooms, which asks Camera() for it and would otherwise have to go through
    // the param ability.
    camera_ = camera;
    // Built behind the loading card: the rooms show when it goes.
    ShowRooms(false);
    for (const auto& scene : engine::FindComponents<engine::Camera>(engine::Inactive::Include)) {
        // The search includes inactive cameras and the new one as well, so the new one is skipped
        // by identity before names are compared. Only the first match is used and disabled.
        if (scene == camera || scene->GetNode()->Name() != kSceneCameraName) continue;
        camera->clearFlags = scene->clearFlags;
        camera->backgroundColor = scene->backgroundColor;
        scene->SetEnabled(false);
        break;
    }
}

// A null result is not final: the next call asks the param ability again, until a camera is found
// and kept.
const Ref<engine::Camera>& HiveZoneCreateCameraAbility::Camera() {
    if (!camera_) {
        if (const auto param = FastHiveZone(cso).HiveZoneCameraParamAbility()) {
            camera_ = param->Camera();
        }
    }
    return camera_;
}

void HiveZoneCreateCameraAbility::ShowRooms(bool shown) {
    const auto& camera = Camera();
    const auto space = camera ? camera->GetNode()->GetComponent<OrmelySpaceCamera>() : nullptr;
    // Without a camera or its space component the request is dropped, not remembered for later.
    if (!space) return;
    space->SetCullingMask(shown ? OrmelySpaceCamera::SpaceCullingMask()
                                : engine::LayerMask::Of({"TransparentFX", "UI"}));
}

// Framing

void HiveZoneCameraShowAllAbility::OnStart() {
    SpaceCameraShowAllAbility::OnStart();
    // Looked up once, at start; if the zone camera is not there by then, ShowAllSpace does
    // nothing.
    if (const auto camera = FindZoneCamera(cso)) {
        hiveShowAll_ = camera->GetAbility<HiveCameraShowAllAbility>();
    }
}

void HiveZoneCameraShowAllAbility::ShowAllSpace(const Vector3& rootPos, const Ref<CObject>&) {
    if (hiveShowAll_) hiveShowAll_->ShowAllSpace(rootPos, false);
}

// Flights

void HiveZoneCameraFocusAbility::OnStart() {
    SpaceCameraFocusAbility::OnStart();
    state_ = FastHiveZone(cso).HiveZoneCameraStateData();
}

// The result means "refused", not "done". A missing state refuses too, so no flight starts
// untracked.
bool HiveZoneCameraFocusAbility::SetMoving(HiveCameraState hiveCameraState) {
    if (!state_ || state_->IsMoving()) return true;
    state_->SetMoveing(hiveCameraState);
    return false;
}

// Only the very same state refuses here. A forced return interrupts a flight to a room, but a
// second forced return during the first is turned down.
bool HiveZoneCameraFocusAbility::SetMovingForce(HiveCameraState hiveCameraState) {
    if (!state_ || state_->IsMoving(hiveCameraState)) return true;
    state_->SetMoveing(hiveCameraState);
    return false;
}

// A null room clears both the id and the object.
void HiveZoneCameraFocusAbility::SetCurrentSpaceInfo(const Ref<CObject>& spaceCObject) {
    const auto current = FastHiveZone(cso).HiveZoneCurrentSpaceData();
    const auto id = spaceCObject ? spaceCObject->GetComp<SpaceIdDataComponent>() : nullptr;
    if (current) current->SetSpaceInfor(id ? id->SpaceId() : std::string(), spaceCObject);
}

bool HiveZoneCameraFocusAbility::UpdateCameraMove(float a, float b, float c,
                                                  HiveCameraState state) {
    // All three fractions must be within their limits: 0.15, 0.15 and 0.16 pass, while 0.16, 0.1
    // and 0.1 do not. Once the state is FarToNearMoving2 this answers false, so the switch happens
    // once per flight. Flights from room to room do not get it.
    return state == HiveCameraState::FarToNearMoving && a <= kCloseSize && b <= kCloseAngle &&
           c <= kClosePosition;
}

void HiveZoneCameraFocusAbility::OnFlightProgress(float size, float angle, float position) {
    if (cso->Destroyed() || !state_) return;
    if (UpdateCameraMove(size, angle, position, state_->Value())) {
        SetMovingForce(HiveCameraState::FarToNearMoving2);
    }
}

void HiveZoneCameraFocusAbility::FocusSpace(const Ref<CObject>& spaceCObject,
                                            HiveCameraState moving, Action<> callBack) {
    // The null check comes first because SetMoving changes the state when it accepts. A refused
    // call never runs `callBack`.
    if (!spaceCObject || SetMoving(moving)) return;
    SetCurrentSpaceInfo(spaceCObject);
    const Vector3 at = WorldPosition(spaceCObject);
    // Held weakly, so that a flight does not keep a removed room alive; if the room is gone on
    // arrival, the origin is framed instead.
    const Weak<CObject> room = spaceCObject;
    FocusPlayer(at, Vector3(0), kRoomSize, false, kFlightSpeed,
                {this, &HiveZoneCameraFocusAbility::OnFlightProgress},
                {this, [this, room, callBack] {
                     if (cso->Destroyed()) return;
                     // The caller's action runs before the room is framed, so it still sees the
                     // camera as the flight left it.
                     if (callBack) callBack();
                     const auto arrived = room.Lock();
                     const Vector3 rootPos = arrived ? WorldPosition(arrived) : Vector3(0);
                     if (const auto showAll = cso->GetAbility<HiveZoneCameraShowAllAbility>()) {
                         showAll->ShowAllSpace(rootPos, arrived);
                     }
                 }});
}

void HiveZoneCameraFocusAbility::FocusHive(bool isforce, Action<> callBack) {
    const bool refused = isforce ? SetMovingForce(HiveCameraState::NearToFarMoving)
                                 : SetMoving(HiveCameraState::NearToFarMoving);
    if (refused) return;
    // Cleared as the flight starts, not when it ends. The empty id also reaches the hive module,
    // which then no longer remembers a room.
    if (const auto current = FastHiveZone(cso).HiveZoneCurrentSpaceData()) {
        current->SetSpaceInfor({}, nullptr);
    }
    // The flight ends where the Far framing will snap to, so that nothing jumps at its end.
    const auto camera = FindZoneCamera(cso);
    const auto showAll = camera ? camera->GetAbility<HiveCameraShowAllAbility>() : nullptr;
    const auto grid = FastHiveZone(cso).SpaceCameraGridData();
    // Without the show-all ability the flight aims at the grid's centre, or at the origin if there
    // is no grid either, with FarView's default size.
    const HiveCameraShowAllAbility::FarView far =
        showAll ? showAll->FitRooms()
                : HiveCameraShowAllAbility::FarView{grid ? grid->GetCenter() : Vector3(0)};
    // No progress handler is passed: the close-to-arrival state exists only on the way from Far to
    // a room.
    FocusPlayer(far.center, Vector3(0), far.size, false, kFlightSpeed, nullptr,
                {this, [this, callBack] {
                     if (cso->Destroyed()) return;
                     if (callBack) callBack();
                     if (const auto showAll = cso->GetAbility<HiveZoneCameraShowAllAbility>()) {
                         showAll->ShowAll(false, true);
                     }
                 }});
}

}  // namespace diorama
