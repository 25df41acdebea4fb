#include "space/camera/space_camera_abilities.h"

#include "engine/render/camera.h"
#include "kit/timer_utility.h"
#include "space/camera/avatar_anchors.h"
#include "space/camera/camera_data_component.h"
#include "space/camera/camera_event_ability.h"
#include "space/camera/camera_focus_ability.h"
#include "space/camera/camera_input_ability.h"
#include "space/camera/camera_update_ability.h"
#include "space/document/element_components.h"
#include "space/document/kind_markers.h"
#include "space/document/placement_components.h"
#include "space/document/scene_object_component.h"
#include "space/document/space_evt.h"

namespace diorama {
namespace {

constexpr std::string_view kAvatarJoint = "root_jnt";

template <class T>
Ref<T> CameraAbility(const Ref<CObject>& camera) {
    return camera ? camera->GetAbilityByBaseClass<T>() : nullptr;
}

}  // namespace

Ref<CObject> FindZoneCamera(const Ref<CObject>& zone) {
    const auto cameras = zone->GetCollection<SpaceCSOCameraComponent>()->ObjectList();
    return cameras.empty() ? nullptr : cameras[0];
}

// Parameters

void SpaceCameraParamAbility::OnStart() {
    _cameraCObject = FindZoneCamera(cso);
    _cameraUpdateAbility = CameraAbility<CameraUpdateAbility>(_cameraCObject);
}

const Ref<engine::Camera>& SpaceCameraParamAbility::Camera() {
    if (!_camera && _cameraCObject) {
        if (const auto holder = _cameraCObject->GetComp<SceneObjectComponent>()) {
            _camera = holder->GetCamera();
        }
    }
    return _camera;
}

std::optional<CameraParamters> SpaceCameraParamAbility::GetShowAllParam(
    const Ref<engine::Camera>& camera) {
    const auto grid = cso->GetComp<SpaceCameraGridDataComponent>();
    if (!_cameraUpdateAbility || !grid) return std::nullopt;
    return _cameraUpdateAbility->GetShowAllParam(camera,
                                                 {grid->CameraMinSize, grid->CameraMaxSize});
}

Ref<SharedCameraParamters> SpaceCameraParamAbility::GetShadowParam() const {
    const auto data = _cameraCObject ? _cameraCObject->GetComp<CameraDataComponent>() : nullptr;
    return data ? data->m_Shadow : nullptr;
}

void SpaceCameraParamAbility::ApplyParamToCamera(const Ref<engine::Camera>& camera,
                                                 const CameraParamters& paramters) {
    if (_cameraUpdateAbility) _cameraUpdateAbility->ApplyParamToCamera(camera, paramters);
}

void SpaceCameraParamAbility::GetAndApplyParamToCamera(const Ref<engine::Camera>& camera) {
    if (const auto all = GetShowAllParam(camera)) ApplyParamToCamera(camera, *all);
}

// Focus

void SpaceCameraFocusAbility::OnStart() {
    const auto camera = FindZoneCamera(cso);
    _cameraFocusAbility = CameraAbility<CameraFocusAbility>(camera);
    _cameraDataComponent = camera ? camera->GetComp<CameraDataComponent>() : nullptr;
    _cameraUpdateAbility = CameraAbility<CameraUpdateAbility>(camera);
    _cameraInputAbility = CameraAbility<CameraInputAbility>(camera);
}

std::optional<Vector3> SpaceCameraFocusAbility::BodyOf(std::string_view uid) const {
    const auto anchors = AvatarAnchors::Of(cso->GetChildByKey<AvatarUserIdComponent>(uid));
    if (!anchors) return std::nullopt;
    return anchors->body;
}

void SpaceCameraFocusAbility::FocusPlayer(std::string_view uid, float size, bool immediately) {
    if (!_cameraFocusAbility) return;
    if (const auto body = BodyOf(uid)) _cameraFocusAbility->FocusTarget(*body, size, immediately);
}

void SpaceCameraFocusAbility::LateFrameFocusPlayer(std::string uid) {
    TimerUtility::YieldFrameAction(
        1, {this, [this, uid] { FocusPlayer(uid, m_fCamToPlayerSize, false); }});
}

void SpaceCameraFocusAbility::FocusPlayer(const Vector3& position, const Vector3& angle, float size,
                                          bool immediately, float speed,
                                          Action<float, float, float> actionUpdate,
                                          Action<> callBack) {
    if (!_cameraDataComponent || !_cameraFocusAbility) return;
    _cameraDataComponent->AddUpdateEnd(std::move(callBack));
    _cameraDataComponent->AddUpdateFocus(std::move(actionUpdate));
    _cameraDataComponent->Speed = speed;
    _cameraFocusAbility->FocusTarget(position, angle, size, immediately);
}

void SpaceCameraFocusAbility::FocusPlayerOffsetY(std::string_view uid, float size,
                                                 bool immediately) {
    if (!_cameraFocusAbility) return;
    if (const auto body = BodyOf(uid)) {
        _cameraFocusAbility->FocusTargetTranslateY(GetFoucsPos(*body), size, immediately);
    }
}

Vector3 SpaceCameraFocusAbility::GetFoucsPos(const Vector3& p) const {
    if (!_cameraDataComponent) return Vector3(0);
    const Vector3& center = _cameraDataComponent->VCenter;
    const float half = std::sqrt(0.5f);
    const Vector3 g(-half, 0, half);
    const Vector3 flat(p.x - center.x, 0, p.z - center.z);
    const Vector3 v = glm::length(flat) < 1e-5f ? Vector3(0) : glm::normalize(flat);
    const float a = glm::radians(Angle(g, v));
    const float length = glm::length(Vector3(center.x - p.x, -p.y, center.z - p.z)) * std::cos(a);
    return g * length;
}

void SpaceCameraFocusAbility::FocusFurnitureEntity(std::string_view objectId, float heightOffset,
                                                   bool skipTween) {
    const auto furniture = cso->GetChildByKey<ObjectIdComponent>(objectId);
    const auto holder = furniture ? furniture->GetComp<SceneObjectComponent>() : nullptr;
    if (!holder || !holder->SceneObj()) return;
    FocusFurnitureEntity(holder->Position(), m_fCamToPlayerSize, heightOffset, skipTween);
}

void SpaceCameraFocusAbility::FocusFurnitureEntity(const Vector3& furniturePos, float size,
                                                   float heightOffset, bool skipTween) {
    if (_cameraFocusAbility) {
        _cameraFocusAbility->FocusTarget(furniturePos + Vector3(0, heightOffset, 0), size,
                                         skipTween);
    }
}

void SpaceCameraFocusAbility::FocusFurnitureEntityTranslateY(std::string_view objectId, float size,
                                                             bool skipTween) {
    const auto furniture = cso->GetChildByKey<ObjectIdComponent>(objectId);
    if (!furniture || !_cameraFocusAbility) return;
    const auto placement = furniture->GetComp<SpacePlacementComponent>();
    if (!placement) return;
    // The element's node stands for it where it has one; otherwise its grid corner in world units.
    const auto holder = furniture->GetComp<SceneObjectComponent>();
    const Vector3 at = holder && holder->SceneObj()
                           ? holder->Position()
                           : Vector3(placement->GetPlacement().Position) * kGridUnit;
    _cameraFocusAbility->FocusTargetTranslateY(GetFoucsPos(at), size, skipTween);
}

void SpaceCameraFocusAbility::AutoAdjustCameraPos(bool active, const Ref<CObject>& entity) {
    if (_cameraInputAbility) _cameraInputAbility->AutoAdjustCameraPos(active, entity);
}

void SpaceCameraFocusAbility::SetDoubleCameraHeigh(bool isTop) {
    if (_cameraUpdateAbility) _cameraUpdateAbility->UpdateCameraShadowHeight(isTop ? -6 : 0, false);
}

void SpaceCameraFocusAbility::Interupt() {
    if (_cameraFocusAbility) _cameraFocusAbility->Interupt();
}

// Framing

void SpaceCameraShowAllAbility::OnStart() {
    CameraShowAllAbility = CameraAbility<diorama::CameraShowAllAbility>(FindZoneCamera(cso));
}

void SpaceCameraShowAllAbility::ShowAll(bool isShowAll) {
    if (CameraShowAllAbility) CameraShowAllAbility->ShowAll(isShowAll);
}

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
    _cameraTweenAbility = CameraAbility<CameraTweenAbility>(FindZoneCamera(cso));
}

void SpaceCameraTweenAbility::DoToween(const Vector3& position, const Vector3& angles, float size,
                                       float duration, const CameraEase& ease, Action<> callBack,
                                       bool autoKill, bool isAutoEndUnLockCamera) {
    if (_cameraTweenAbility) {
        _cameraTweenAbility->DoToween(position, angles, size, duration, ease, std::move(callBack),
                                      autoKill, isAutoEndUnLockCamera);
    }
}

void SpaceCameraTweenAbility::DoToweenResume() {
    if (_cameraTweenAbility) _cameraTweenAbility->DoToweenResume();
}

void SpaceCameraTweenAbility::DoToweenPause() {
    if (_cameraTweenAbility) _cameraTweenAbility->DoToweenPause();
}

void SpaceCameraTweenAbility::DoToweenRestart() {
    if (_cameraTweenAbility) _cameraTweenAbility->DoToweenRestart();
}

void SpaceCameraTweenAbility::DoToweenStop(bool isAutoEndUnLockCamera) {
    if (_cameraTweenAbility) _cameraTweenAbility->DoToweenStop(isAutoEndUnLockCamera);
}

// Shots

void SpaceCameraTimeLineAbility::OnStart() {
    _cameraTimelineArtAbility = CameraAbility<CameraTimelineArtAbility>(FindZoneCamera(cso));
}

void SpaceCameraTimeLineAbility::FocusTargetByTimelineArt(const Ref<engine::Node>& parent,
                                                          std::int64_t movementId,
                                                          const Vector3& offset, int loop,
                                                          bool isAutoUnlockCamera,
                                                          OnShotEnd callBack) {
    if (_cameraTimelineArtAbility) {
        _cameraTimelineArtAbility->FocusTargetByTimelineArt(
            parent, movementId, offset, std::move(callBack), loop, isAutoUnlockCamera);
    }
}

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
    if (_cameraTimelineArtAbility) {
        _cameraTimelineArtAbility->StopFocusTargetByTimelineArt(isAutoUnlockCamera);
    }
}

void SpaceCameraTimeLineAbility::BackFocusTargetByTimelineArt() {
    if (_cameraTimelineArtAbility) _cameraTimelineArtAbility->BackFocusTargetByTimelineArt();
}

void SpaceCameraTimeLineAbility::RemoveCameraFromAvatar(std::string_view uid,
                                                        const Ref<engine::Camera>& camera) {
    if (!camera) return;
    const auto joint = GetAttachParent(uid);
    if (!joint) return;
    const Ref<engine::Node> node = camera->GetNode();
    for (const auto& child : std::vector(joint->Children().begin(), joint->Children().end())) {
        if (child == node) child->SetParent(nullptr, engine::Keep::World);
    }
}

// Size bands

void SpaceCameraEventAbility::OnStart() {
    _lastCameraSizeStatus = CameraSizeStatus::None;
    _cameraCObject = FindZoneCamera(cso);
    _cameraEventAbility = CameraAbility<CameraEventAbility>(_cameraCObject);
    _cameraDataComponent =
        _cameraCObject ? _cameraCObject->GetComp<CameraDataComponent>() : nullptr;
}

void SpaceCameraEventAbility::OnUpdate() {
    if (!_cameraEventAbility) return;
    const CameraSizeStatus status = _cameraEventAbility->cameraSizeStatus();
    if (status == _lastCameraSizeStatus) return;
    _lastCameraSizeStatus = status;
    const bool moved = _cameraDataComponent && _cameraDataComponent->IsAutoMoveSendEvent;
    if (status == CameraSizeStatus::Near || moved) {
        cso->SendEvt(CSOSpaceEvt::CameraChangeSize, {status});
    }
}

}  // namespace diorama
