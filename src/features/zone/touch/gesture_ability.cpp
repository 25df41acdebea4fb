/*
 * Joins the zone's camera to touch handling. The camera object is looked for at the start and
 * again on each update until it is found, and its node then triggers the building of the input
 * layer. The tool rules go into the gesture receiver and the receiver into the recognisers, which
 * are polled while the zone object is activated. The waiting click handlers and the camera switch
 * are kept outside the layer, so what was set before it existed reaches it when it is built.
 */
#include "features/zone/touch/gesture_ability.h"

#include <algorithm>
#include <vector>

#include "base/event.h"
#include "engine/render/camera.h"
#include "entity/cobject.h"
#include "features/zone/camera/camera.h"
#include "features/zone/loading/zone_faster.h"
#include "features/zone/touch/input_type.h"
#include "space/camera/camera_data_component.h"
#include "space/camera/camera_faster.h"
#include "space/document/kind_markers.h"
#include "space/document/scene_object_component.h"
#include "space/gestures/player_input_gesture.h"
#include "space/gestures/zone_space_player_input_gesture.h"

namespace diorama {

void PeronalZoneGestureAbility::OnStart() {
    onClickDowns_.clear();
    FindCamera();
    OnSetInputCameraEnable(true);
}

void PeronalZoneGestureAbility::FindCamera() {
    // This return also keeps the OnDirty handler below from being attached twice.
    if (cameraCso_) return;
    const auto create = FastPersonalZone(cso).PersonalZoneCreateCameraAbility();
    if (!create || !create->cameraCObject) return;
    cameraCso_ = create->cameraCObject;
    cameraDataComponent_ = FastCamera(cameraCso_).CameraData();
    if (const auto node = FastCamera(cameraCso_).GameObject()) {
        node->OnDirty += {this, [this](const auto&) { BuildInputLayer(); }};
        // A node that came before this ability looked has announced itself already.
        if (node->SceneObj()) BuildInputLayer();
    }
    // Only a lock asked for before the camera came is passed on: unlocking here could cut into a
    // framing tween.
    if (!cameraInput_ && cameraDataComponent_) cameraDataComponent_->LockCamera();
}

void PeronalZoneGestureAbility::BuildInputLayer() {
    const auto node = cameraCso_ ? cameraCso_->GetComp<SceneObjectComponent>() : nullptr;
    const auto camera =
        node && node->SceneObj() ? node->SceneObj()->GetComponent<engine::Camera>() : nullptr;
    // Without a camera component the layer in use stays as it is, because disposal comes after
    // this check.
    if (!camera) return;
    DisposeInputLayer();
    // The order is fixed: the receiver's constructor takes the rules, and the recognisers'
    // constructor takes the receiver.
    zoneSpaceInputBrushAndOperation_ = New<PersonalZoneInputType>();
    zoneSpacePlayerInput_ =
        New<ZoneSpacePlayerInputGesture>(cso, camera, zoneSpaceInputBrushAndOperation_);
    pesonalPlayerInputGesture_ = New<PlayerInputGesture>(*zoneSpacePlayerInput_);
    for (const auto& clickDown : onClickDowns_) zoneSpacePlayerInput_->OnClickDown += clickDown;
    // A rebuilt layer starts from the last camera switch, so a node change cannot turn a disabled
    // camera brush on again.
    if (const auto& brush = zoneSpacePlayerInput_->GetCameraInput())
        brush->SetEnabled(cameraInput_);
}

void PeronalZoneGestureAbility::OnUpdate() {
    if (!cameraCso_) FindCamera();
    if (pesonalPlayerInputGesture_ && cso->Activated()) pesonalPlayerInputGesture_->UpdateInput();
}

void PeronalZoneGestureAbility::OnRemove() {
    if (zoneSpacePlayerInput_) {
        // Handlers are detached while the receiver is still held, since DisposeInputLayer clears
        // the pointer.
        for (const auto& clickDown : onClickDowns_) zoneSpacePlayerInput_->OnClickDown -= clickDown;
    }
    onClickDowns_.clear();
    DisposeInputLayer();
}

void PeronalZoneGestureAbility::DisposeInputLayer() {
    // The recognisers go before the receiver they were built on. std::exchange empties each member
    // before its Dispose runs, so a call back into this ability finds null, and a second disposal
    // does nothing.
    if (pesonalPlayerInputGesture_) std::exchange(pesonalPlayerInputGesture_, nullptr)->Dispose();
    if (zoneSpaceInputBrushAndOperation_) {
        std::exchange(zoneSpaceInputBrushAndOperation_, nullptr)->Dispose();
    }
    if (zoneSpacePlayerInput_) std::exchange(zoneSpacePlayerInput_, nullptr)->Dispose();
}

void PeronalZoneGestureAbility::RegisetClickDownEvent(const ClickDown& clickDown) {
    if (zoneSpacePlayerInput_) {
        zoneSpacePlayerInput_->OnClickDown += clickDown;
    } else if (std::ranges::find(onClickDowns_, clickDown) == onClickDowns_.end()) {
        onClickDowns_.push_back(clickDown);
    }
}

void PeronalZoneGestureAbility::UnRegisetClickDownEvent(const ClickDown& clickDown) {
    if (zoneSpacePlayerInput_) zoneSpacePlayerInput_->OnClickDown -= clickDown;
    // Erased from the list as well, or the handler would come back with the next layer built.
    std::erase(onClickDowns_, clickDown);
}

void PeronalZoneGestureAbility::OnSetInputEnable(bool enableInput) {
    if (pesonalPlayerInputGesture_) pesonalPlayerInputGesture_->SetEnable(enableInput);
}

void PeronalZoneGestureAbility::OnSetInputCameraEnable(bool enableInputCamera) {
    // Stored even when there is no layer or camera yet: FindCamera reads it to lock a camera that
    // comes late, and BuildInputLayer to set the camera brush.
    cameraInput_ = enableInputCamera;
    SetZoneCameraInput(zoneSpacePlayerInput_, cameraDataComponent_, enableInputCamera);
}

bool PeronalZoneGestureAbility::IsOverUI() const {
    return pesonalPlayerInputGesture_ && pesonalPlayerInputGesture_->IsOverUI();
}

void PeronalZoneGestureAbility::SetDragCheckTime(float dragCheckTime) {
    if (pesonalPlayerInputGesture_) pesonalPlayerInputGesture_->PressCheckTime = dragCheckTime;
}

void PeronalZoneGestureAbility::TriggerOperationClick(CSOType csoType, const Ref<CObject>& target) {
    if (zoneSpacePlayerInput_) zoneSpacePlayerInput_->ProcessClick(csoType, target);
}

// The selection rule

}  // namespace diorama
