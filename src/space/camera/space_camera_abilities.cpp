/*
 * Passes a zone's camera requests on to the abilities of its camera entity. Each ability here
 * looks the camera up once, in OnStart, and keeps what it found, so the camera entity must be in
 * the zone by then. Focus calls and shots first turn a user id or object id into a point or a
 * node, then hand that down. The focus ability also writes aim, modes and speed straight into the
 * camera's data component. Size bands run the other way: they are polled on each update and sent
 * to the zone as events.
 */
#include "space/camera/space_camera_abilities.h"

#include "engine/render/camera.h"
#include "kit/timer_utility.h"
#include "space/camera/avatar_anchors.h"
#include "space/camera/camera_data_component.h"
#include "space/camera/camera_event_ability.h"
#include "space/camera/camera_faster.h"
#include "space/camera/camera_focus_ability.h"
#include "space/camera/camera_input_ability.h"
#include "space/camera/camera_update_ability.h"
#include "space/document/element_components.h"
#include "space/document/kind_markers.h"
#include "space/document/placement_components.h"
#include "space/document/scene_object_component.h"
#include "space/document/space_evt.h"
#include "space/elements/cso_faster.h"

namespace diorama {
namespace {

constexpr std::string_view kAvatarJoint = "root_jnt";

// Looks T up by base class, so an ability derived from T is found as well. A null camera also
// gives null, so callers need one check for a missing camera and a missing ability.
template <class T>
Ref<T> CameraAbility(const Ref<CObject>& camera) {
    return camera ? camera->GetAbilityByBaseClass<T>() : nullptr;
}

}  // namespace

// The zone must not be null. With several cameras the list's first one is taken, so the zone's
// abilities agree on one camera only while that order holds.
Ref<CObject> FindZoneCamera(const Ref<CObject>& zone) {
    const auto cameras = zone->GetCollection<SpaceCSOCameraComponent>()->ObjectList();
    return cameras.empty() ? nullptr : cameras[0];
}

// Parameters

void SpaceCameraParamAbility::OnStart() {
    cameraCObject_ = FindZoneCamera(cso);
    cameraUpdateAbility_ = CameraAbility<CameraUpdateAbility>(cameraCObject_);
}

// Fetched on demand and not in OnStart, because the camera entity can exist before its engine
// camera does. Each call tries again while the result is null; once found, the reference is held
// and returned without another lookup.
const Ref<engine::Camera>& SpaceCameraParamAbility::Camera() {
    if (!camera_ && cameraCObject_) {
        if (const auto holder = cameraCObject_->GetComp<SceneObjectComponent>()) {
            camera_ = holder->GetCamera();
        }
    }
    return camera_;
}

std::optional<CameraParamters> SpaceCameraParamAbility::GetShowAllParam(
    const Ref<engine::Camera>& camera) {
    const auto grid = cso->GetComp<SpaceCameraGridDataComponent>();
    if (!cameraUpdateAbility_ || !grid) return std::nullopt;
    return cameraUpdateAbility_->GetShowAllParam(camera,
                                                 {grid->CameraMinSize, grid->CameraMaxSize});
}

Ref<SharedCameraParamters> SpaceCameraParamAbility::GetShadowParam() const {
    const auto data = cameraCObject_ ? cameraCObject_->GetComp<CameraDataComponent>() : nullptr;
    return data ? data->m_Shadow : nullptr;
}

void SpaceCameraParamAbility::ApplyParamToCamera(const Ref<engine::Camera>& camera,
                                                 const CameraParamters& paramters) {
    if (cameraUpdateAbility_) cameraUpdateAbility_->ApplyParamToCamera(camera, paramters);
}

void SpaceCameraParamAbility::GetAndApplyParamToCamera(const Ref<engine::Camera>& camera) {
    if (const auto all = GetShowAllParam(camera)) ApplyParamToCamera(camera, *all);
}

// Focus

void SpaceCameraFocusAbility::OnStart() {
    const auto camera = FindZoneCamera(cso);
    cameraFocusAbility_ = CameraAbility<CameraFocusAbility>(camera);
    cameraDataComponent_ = FastCamera(camera).CameraData();
    cameraUpdateAbility_ = CameraAbility<CameraUpdateAbility>(camera);
    cameraInputAbility_ = CameraAbility<CameraInputAbility>(camera);
}

std::optional<Vector3> SpaceCameraFocusAbility::BodyOf(std::string_view uid) const {
    const auto anchors = AvatarAnchors::Of(cso->GetChildByKey<AvatarUserIdComponent>(uid));
    if (!anchors) return std::nullopt;
    return anchors->body;
}

void SpaceCameraFocusAbility::FocusPlayer(std::string_view uid, float size, bool immediately) {
    if (!cameraFocusAbility_) return;
    if (const auto body = BodyOf(uid)) cameraFocusAbility_->FocusTarget(*body, size, immediately);
}

// Returns a copy, so later changes to m_Current do not alter the framing a caller has kept for
// BackToFraming.
std::optional<CameraParamters> SpaceCameraFocusAbility::AimedFraming() const {
    if (!cameraDataComponent_) return std::nullopt;
    return cameraDataComponent_->m_Current;
}

void SpaceCameraFocusAbility::BackToFraming(const CameraParamters& framing) {
    if (!cameraDataComponent_) return;
    auto& data = *cameraDataComponent_;
    // Runs before the writes below, so that the aim, modes and flag set here stand last, whatever
    // ending the focus changes in the same data.
    Interupt();
    data.m_Current = framing;
    data.MoveMode = data.ScaleMode = data.RotateMode = UpdateMode::Target;
    data.IsFocus = false;
}

// The uid is taken by value and copied into the lambda, because a view could point at text that is
// gone by the next frame. The avatar is looked up when the lambda runs, so one that gets its actor
// in between is still found.
void SpaceCameraFocusAbility::LateFrameFocusPlayer(std::string uid) {
    TimerUtility::YieldFrameAction(
        1, {this, [this, uid] { FocusPlayer(uid, m_fCamToPlayerSize, false); }});
}

void SpaceCameraFocusAbility::FocusPlayer(const Vector3& position, const Vector3& angle, float size,
                                          bool immediately, float speed,
                                          Action<float, float, float> actionUpdate,
                                          Action<> callBack) {
    if (!cameraDataComponent_ || !cameraFocusAbility_) return;
    // Both callbacks and the speed are set before FocusTarget starts the move, so they are already
    // in place for an immediate one. If the check above returns, neither callback is called.
    cameraDataComponent_->AddUpdateEnd(std::move(callBack));
    cameraDataComponent_->AddUpdateFocus(std::move(actionUpdate));
    cameraDataComponent_->Speed = speed;
    cameraFocusAbility_->FocusTarget(position, angle, size, immediately);
}

void SpaceCameraFocusAbility::FocusPlayerOffsetY(std::string_view uid, float size,
                                                 bool immediately) {
    if (!cameraFocusAbility_) return;
    if (const auto body = BodyOf(uid)) {
        cameraFocusAbility_->FocusTargetTranslateY(GetFoucsPos(*body), size, immediately);
    }
}

// Measures how far p lies from VCenter along g, the unit ground direction (-0.707, 0, 0.707), and
// returns g scaled by that distance. With VCenter at the origin and p = (-3, 0, 1), the distance
// is 3.162 and the cosine 0.894, so the length is 2.83 and the result (-2, 0, 2). A point on the
// opposite side gives a negative cosine, and so an offset against g.
Vector3 SpaceCameraFocusAbility::GetFoucsPos(const Vector3& p) const {
    if (!cameraDataComponent_) return Vector3(0);
    const Vector3& center = cameraDataComponent_->VCenter;
    const float half = std::sqrt(0.5f);
    const Vector3 g(-half, 0, half);
    const Vector3 flat(p.x - center.x, 0, p.z - center.z);
    // Normalising a zero vector would divide by zero, so a point within 1e-5 of the centre on the
    // ground gets a zero direction instead.
    const Vector3 v = glm::length(flat) < 1e-5f ? Vector3(0) : glm::normalize(flat);
    const float a = glm::radians(Angle(g, v));
    // The angle is taken on the ground, but the distance includes p.y. Raising the point of the
    // example to (-3, 2, 1) takes the distance from 3.162 to 3.742 and the offset's length from
    // 2.83 to 3.35.
    const float length = glm::length(Vector3(center.x - p.x, -p.y, center.z - p.z)) * std::cos(a);
    return g * length;
}

// Needs the element's scene node: without it nothing happens, whereas
// FocusFurnitureEntityTranslateY falls back to the grid position.
void SpaceCameraFocusAbility::FocusFurnitureEntity(std::string_view objectId, float heightOffset,
                                                   bool skipTween) {
    const auto furniture = cso->GetChildByKey<ObjectIdComponent>(objectId);
    const auto holder = FastFurniture(furniture).GameObject();
    if (!holder || !holder->SceneObj()) return;
    FocusFurnitureEntity(holder->Position(), m_fCamToPlayerSize, heightOffset, skipTween);
}

void SpaceCameraFocusAbility::FocusFurnitureEntity(const Vector3& furniturePos, float size,
                                                   float heightOffset, bool skipTween) {
    if (cameraFocusAbility_) {
        cameraFocusAbility_->FocusTarget(furniturePos + Vector3(0, heightOffset, 0), size,
                                         skipTween);
    }
}

void SpaceCameraFocusAbility::FocusFurnitureEntityTranslateY(std::string_view objectId, float size,
                                                             bool skipTween) {
    const auto furniture = cso->GetChildByKey<ObjectIdComponent>(objectId);
    if (!furniture || !cameraFocusAbility_) return;
    const auto placement = furniture->GetComp<SpacePlacementComponent>();
    if (!placement) return;
    // The element's node stands for it where it has one; otherwise its grid corner in world units.
    const auto holder = FastFurniture(furniture).GameObject();
    const Vector3 at = holder && holder->SceneObj()
                           ? holder->Position()
                           : Vector3(placement->GetPlacement().Position) * kGridUnit;
    cameraFocusAbility_->FocusTargetTranslateY(GetFoucsPos(at), size, skipTween);
}

void SpaceCameraFocusAbility::AutoAdjustCameraPos(bool active, const Ref<CObject>& entity) {
    if (cameraInputAbility_) cameraInputAbility_->AutoAdjustCameraPos(active, entity);
}

void SpaceCameraFocusAbility::SetDoubleCameraHeigh(bool isTop) {
    if (cameraUpdateAbility_) cameraUpdateAbility_->UpdateCameraShadowHeight(isTop ? -6 : 0, false);
}

void SpaceCameraFocusAbility::Interupt() {
    if (cameraFocusAbility_) cameraFocusAbility_->Interupt();
}

// Framing

void SpaceCameraShowAllAbility::OnStart() {
    // Inside this class the plain name CameraShowAllAbility means the data member, which hides the
    // type, so the template argument needs the namespace in front.
    CameraShowAllAbility = CameraAbility<diorama::CameraShowAllAbility>(FindZoneCamera(cso));
}

void SpaceCameraShowAllAbility::ShowAll(bool isShowAll) {
    if (CameraShowAllAbility) CameraShowAllAbility->ShowAll(isShowAll);
}

// The two ShowAll overloads go to the camera separately and neither calls the other, so a derived
// class that changes the framing for both has to override both.
void SpaceCameraShowAllAbility::ShowAll(bool isShowAll, bool skippTween) {
    if (CameraShowAllAbility) CameraShowAllAbility->ShowAll(isShowAll, skippTween);
}

void SpaceCameraShowAllAbility::ShowAllDragArea() {
    if (CameraShowAllAbility) CameraShowAllAbility->ShowAllDragArea();
}

void SpaceCameraShowAllAbility::ShowTryKeepUp() {
    if (CameraShowAllAbility) CameraShowAllAbility->ShowTryKeepUp();
}

// Tweens

void SpaceCameraTweenAbility::OnStart() {
    cameraTweenAbility_ = CameraAbility<CameraTweenAbility>(FindZoneCamera(cso));
}

// Without a tween ability the callback is dropped uncalled, so a caller must not let necessary
// work hang on it alone.
void SpaceCameraTweenAbility::DoToween(const Vector3& position, const Vector3& angles, float size,
                                       float duration, const CameraEase& ease, Action<> callBack,
                                       bool autoKill, bool isAutoEndUnLockCamera) {
    if (cameraTweenAbility_) {
        cameraTweenAbility_->DoToween(position, angles, size, duration, ease, std::move(callBack),
                                      autoKill, isAutoEndUnLockCamera);
    }
}

void SpaceCameraTweenAbility::DoToweenResume() {
    if (cameraTweenAbility_) cameraTweenAbility_->DoToweenResume();
}

void SpaceCameraTweenAbility::DoToweenPause() {
    if (cameraTweenAbility_) cameraTweenAbility_->DoToweenPause();
}

void SpaceCameraTweenAbility::DoToweenRestart() {
    if (cameraTweenAbility_) cameraTweenAbility_->DoToweenRestart();
}

void SpaceCameraTweenAbility::DoToweenStop(bool isAutoEndUnLockCamera) {
    if (cameraTweenAbility_) cameraTweenAbility_->DoToweenStop(isAutoEndUnLockCamera);
}

// Shots

void SpaceCameraTimeLineAbility::OnStart() {
    cameraTimelineArtAbility_ = CameraAbility<CameraTimelineArtAbility>(FindZoneCamera(cso));
}

void SpaceCameraTimeLineAbility::FocusTargetByTimelineArt(const Ref<engine::Node>& parent,
                                                          std::int64_t movementId,
                                                          const Vector3& offset, int loop,
                                                          bool isAutoUnlockCamera,
                                                          OnShotEnd callBack) {
    if (cameraTimelineArtAbility_) {
        cameraTimelineArtAbility_->FocusTargetByTimelineArt(
            parent, movementId, offset, std::move(callBack), loop, isAutoUnlockCamera);
    }
}

// When the avatar, its root or the joint is missing, this returns before the other overload is
// reached, and callBack is not called.
void SpaceCameraTimeLineAbility::FocusTargetByTimelineArt(std::string_view uid,
                                                          std::int64_t movementId,
                                                          const Vector3& offset, int loop,
                                                          bool isAutoUnlockCamera,
                                                          OnShotEnd callBack) {
    const auto parent = GetAttachParent(uid);
    if (!parent) return;
    FocusTargetByTimelineArt(parent, movementId, offset, loop, isAutoUnlockCamera,
                             std::move(callBack));
}

Ref<engine::Node> SpaceCameraTimeLineAbility::GetAttachParent(std::string_view uid) const {
    const auto anchors = AvatarAnchors::Of(cso->GetChildByKey<AvatarUserIdComponent>(uid));
    if (!anchors || !anchors->root) return nullptr;
    return anchors->root->FindDeep(kAvatarJoint);
}

void SpaceCameraTimeLineAbility::StopFocusTargetByTimelineArt(bool isAutoUnlockCamera) {
    if (cameraTimelineArtAbility_) {
        cameraTimelineArtAbility_->StopFocusTargetByTimelineArt(isAutoUnlockCamera);
    }
}

void SpaceCameraTimeLineAbility::BackFocusTargetByTimelineArt() {
    if (cameraTimelineArtAbility_) cameraTimelineArtAbility_->BackFocusTargetByTimelineArt();
}

void SpaceCameraTimeLineAbility::RemoveCameraFromAvatar(std::string_view uid,
                                                        const Ref<engine::Camera>& camera) {
    if (!camera) return;
    const auto joint = GetAttachParent(uid);
    if (!joint) return;
    const Ref<engine::Node> node = camera->GetNode();
    // Walks a copy of the child list, because SetParent takes the camera out of the joint's own
    // list and would upset a loop running over it. Only direct children are compared, so a camera
    // deeper below the joint stays attached.
    for (const auto& child : std::vector(joint->Children().begin(), joint->Children().end())) {
        if (child == node) child->SetParent(nullptr, engine::Keep::World);
    }
}

// Size bands

void SpaceCameraEventAbility::OnStart() {
    lastCameraSizeStatus_ = CameraSizeStatus::None;
    cameraCObject_ = FindZoneCamera(cso);
    cameraEventAbility_ = CameraAbility<CameraEventAbility>(cameraCObject_);
    cameraDataComponent_ = FastCamera(cameraCObject_).CameraData();
}

void SpaceCameraEventAbility::OnUpdate() {
    if (!cameraEventAbility_) return;
    const CameraSizeStatus status = cameraEventAbility_->cameraSizeStatus();
    if (status == lastCameraSizeStatus_) return;
    // The band is remembered before the filter below decides, so a change that is filtered out is
    // not sent later. If the band leaves Near while IsAutoMoveSendEvent is false, nothing is sent,
    // and setting the flag afterwards sends nothing until the band changes again.
    lastCameraSizeStatus_ = status;
    const bool moved = cameraDataComponent_ && cameraDataComponent_->IsAutoMoveSendEvent;
    if (status == CameraSizeStatus::Near || moved) {
        cso->SendEvt(CSOSpaceEvt::CameraChangeSize, {status});
    }
}

}  // namespace diorama
