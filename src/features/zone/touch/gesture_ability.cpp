#include "features/zone/touch/gesture_ability.h"

#include <algorithm>
#include <vector>

#include "base/event.h"
#include "engine/render/camera.h"
#include "entity/cobject.h"
#include "features/zone/camera/camera.h"
#include "features/zone/touch/input_type.h"
#include "space/camera/camera_data_component.h"
#include "space/document/kind_markers.h"
#include "space/document/scene_object_component.h"
#include "space/gestures/player_input_gesture.h"
#include "space/gestures/zone_space_player_input_gesture.h"

namespace diorama {

void PeronalZoneGestureAbility::OnStart() {
    OnClickDowns.clear();
    FindCamera();
    OnSetInputCameraEnable(true);
}

void PeronalZoneGestureAbility::FindCamera() {
    if (_cameraCso) return;
    const auto create = cso->GetAbility<PersonalZoneCreateCameraAbility>();
    if (!create || !create->cameraCObject) return;
    _cameraCso = create->cameraCObject;
    _cameraDataComponent = _cameraCso->GetComp<CameraDataComponent>();
    if (const auto node = _cameraCso->GetComp<SceneObjectComponent>()) {
        node->OnDirty += {this, [this](const auto&) { BuildInputLayer(); }};
        // A node that came before this ability looked has announced itself already.
        if (node->SceneObj()) BuildInputLayer();
    }
    // Only a lock asked for before the camera came is passed on: unlocking here could cut into a
    // framing tween.
    if (!cameraInput_ && _cameraDataComponent) _cameraDataComponent->LockCamera();
}

void PeronalZoneGestureAbility::BuildInputLayer() {
    const auto node = _cameraCso ? _cameraCso->GetComp<SceneObjectComponent>() : nullptr;
    const auto camera =
        node && node->SceneObj() ? node->SceneObj()->GetComponent<engine::Camera>() : nullptr;
    if (!camera) return;
    DisposeInputLayer();
    _zoneSpaceInputBrushAndOperation = New<PersonalZoneInputType>();
    _zoneSpacePlayerInput =
        New<ZoneSpacePlayerInputGesture>(cso, camera, _zoneSpaceInputBrushAndOperation);
    _pesonalPlayerInputGesture = New<PlayerInputGesture>(*_zoneSpacePlayerInput);
    for (const auto& clickDown : OnClickDowns) _zoneSpacePlayerInput->OnClickDown += clickDown;
    if (const auto& brush = _zoneSpacePlayerInput->GetCameraInput())
        brush->SetEnabled(cameraInput_);
}

void PeronalZoneGestureAbility::OnUpdate() {
    if (!_cameraCso) FindCamera();
    if (_pesonalPlayerInputGesture && cso->Activated()) _pesonalPlayerInputGesture->UpdateInput();
}

void PeronalZoneGestureAbility::OnRemove() {
    if (_zoneSpacePlayerInput) {
        for (const auto& clickDown : OnClickDowns) _zoneSpacePlayerInput->OnClickDown -= clickDown;
    }
    OnClickDowns.clear();
    DisposeInputLayer();
}

void PeronalZoneGestureAbility::DisposeInputLayer() {
    if (_pesonalPlayerInputGesture) std::exchange(_pesonalPlayerInputGesture, nullptr)->Dispose();
    if (_zoneSpaceInputBrushAndOperation) {
        std::exchange(_zoneSpaceInputBrushAndOperation, nullptr)->Dispose();
    }
    if (_zoneSpacePlayerInput) std::exchange(_zoneSpacePlayerInput, nullptr)->Dispose();
}

void PeronalZoneGestureAbility::RegisetClickDownEvent(const ClickDown& clickDown) {
    if (_zoneSpacePlayerInput) {
        _zoneSpacePlayerInput->OnClickDown += clickDown;
    } else if (std::ranges::find(OnClickDowns, clickDown) == OnClickDowns.end()) {
        OnClickDowns.push_back(clickDown);
    }
}

void PeronalZoneGestureAbility::UnRegisetClickDownEvent(const ClickDown& clickDown) {
    if (_zoneSpacePlayerInput) _zoneSpacePlayerInput->OnClickDown -= clickDown;
    std::erase(OnClickDowns, clickDown);
}

void PeronalZoneGestureAbility::OnSetInputEnable(bool enableInput) {
    if (_pesonalPlayerInputGesture) _pesonalPlayerInputGesture->SetEnable(enableInput);
}

void PeronalZoneGestureAbility::OnSetInputCameraEnable(bool enableInputCamera) {
    cameraInput_ = enableInputCamera;
    if (_zoneSpacePlayerInput) {
        if (const auto& brush = _zoneSpacePlayerInput->GetCameraInput()) {
            brush->SetEnabled(enableInputCamera);
        }
    }
    if (!_cameraDataComponent) return;
    if (enableInputCamera) {
        _cameraDataComponent->UnLockCamera();
    } else {
        _cameraDataComponent->LockCamera();
    }
}

bool PeronalZoneGestureAbility::IsOverUI() const {
    return _pesonalPlayerInputGesture && _pesonalPlayerInputGesture->IsOverUI();
}

void PeronalZoneGestureAbility::SetDragCheckTime(float dragCheckTime) {
    if (_pesonalPlayerInputGesture) _pesonalPlayerInputGesture->PressCheckTime = dragCheckTime;
}

void PeronalZoneGestureAbility::TriggerOperationClick(CSOType csoType, const Ref<CObject>& target) {
    if (_zoneSpacePlayerInput) _zoneSpacePlayerInput->ProcessClick(csoType, target);
}

// The selection rule

}  // namespace diorama
