/*
 * Builds the touch input layer on the hive camera's engine camera and polls it once a frame. The
 * frame update repeats the search until the camera object turns up; after that the node's dirty
 * event drives each rebuild. The camera and drag-brush switches are kept in fields, so a setting
 * made while no layer exists reaches the next one. Queries answer null or false while there is no
 * layer.
 */
#include "features/hive/touch/gesture_ability.h"

#include <utility>

#include "engine/render/camera.h"
#include "entity/cobject.h"
#include "features/hive/book/activity_book_ability.h"
#include "features/hive/camera/zone_camera.h"
#include "features/hive/states/zone_faster.h"
#include "features/hive/touch/input_type.h"
#include "space/camera/camera_data_component.h"
#include "space/camera/camera_faster.h"
#include "space/camera/space_camera_abilities.h"
#include "space/document/scene_object_component.h"
#include "space/gestures/player_input_gesture.h"
#include "space/gestures/zone_space_player_input_gesture.h"

namespace diorama {

void HiveZoneGestureAbility::OnStart() {
    FindCamera();
    // Comes after the search, so that camera data found by it takes the switch as well.
    OnSetInputCameraEnable(true);
}

void HiveZoneGestureAbility::FindCamera() {
    // Once found, the camera is kept for good, which also keeps the dirty handler from being added
    // a second time.
    if (cameraCso_) return;
    cameraCso_ = FindZoneCamera(cso);
    if (!cameraCso_) return;
    cameraDataComponent_ = FastCamera(cameraCso_).CameraData();
    if (const auto node = FastCamera(cameraCso_).GameObject()) {
        node->OnDirty += {this, [this](const auto&) { OnCameraCOBjectDirty(); }};
        // A node that came before this ability looked has announced itself already.
        if (node->SceneObj()) OnCameraCOBjectDirty();
    }
}

void HiveZoneGestureAbility::OnCameraCOBjectDirty() {
    const auto node = cameraCso_ ? cameraCso_->GetComp<SceneObjectComponent>() : nullptr;
    const auto camera =
        node && node->SceneObj() ? node->SceneObj()->GetComponent<engine::Camera>() : nullptr;
    // Checked before anything is disposed: a change that leaves the node without an engine camera
    // keeps the layer already built.
    if (!camera) return;
    // The old parts must go before the fields are overwritten, or they would be dropped without
    // their Dispose.
    DisposeInputLayer();
    hiveInputBrushAndOperation_ = New<HiveZoneInputType>();
    // The order of construction is fixed: the receiver takes the rule table, and the recognisers
    // take the receiver.
    hiveSpacePlayerInput_ =
        New<ZoneSpacePlayerInputGesture>(cso, camera, hiveInputBrushAndOperation_);
    playerInputGesture_ = New<PlayerInputGesture>(*hiveSpacePlayerInput_);
    hiveSpacePlayerInput_->SetDragBrush(dragBrush_);
    // The open book's veil covers the screen; swipes on the book pass through it.
    hiveSpacePlayerInput_->AddPressThroughUITag(std::string(HiveZoneActivityBookAbility::kMaskTag));
    if (const auto& brush = hiveSpacePlayerInput_->GetCameraInput()) {
        // A new receiver knows nothing of earlier calls, so the remembered camera switch is
        // applied to its brush here.
        brush->SetEnabled(cameraInput_);
    }
}

void HiveZoneGestureAbility::OnUpdate() {
    if (!cameraCso_) FindCamera();
    if (playerInputGesture_) playerInputGesture_->UpdateInput();
}

void HiveZoneGestureAbility::OnRemove() {
    DisposeInputLayer();
}

// Takes down the recognisers first, as they were built on the receiver. Each field is emptied
// before its part's Dispose runs, so anything called from there finds null, and a second call does
// nothing.
void HiveZoneGestureAbility::DisposeInputLayer() {
    if (playerInputGesture_) std::exchange(playerInputGesture_, nullptr)->Dispose();
    if (hiveInputBrushAndOperation_) std::exchange(hiveInputBrushAndOperation_, nullptr)->Dispose();
    if (hiveSpacePlayerInput_) std::exchange(hiveSpacePlayerInput_, nullptr)->Dispose();
}

void HiveZoneGestureAbility::OnSetInputCameraEnable(bool enableInputCamera) {
    cameraInput_ = enableInputCamera;
    SetZoneCameraInput(hiveSpacePlayerInput_, cameraDataComponent_, enableInputCamera);
}

void HiveZoneGestureAbility::OnSetInputEnable(bool enableInput) {
    if (playerInputGesture_) playerInputGesture_->SetEnable(enableInput);
}

bool HiveZoneGestureAbility::IsOverUI() const {
    return playerInputGesture_ && playerInputGesture_->IsOverUI();
}

void HiveZoneGestureAbility::SetDragBrush(bool dragBrush) {
    dragBrush_ = dragBrush;
    if (hiveSpacePlayerInput_) hiveSpacePlayerInput_->SetDragBrush(dragBrush);
}

Ref<IZoneSpaceGestureBrush> HiveZoneGestureAbility::GetCurrentBrush() const {
    return hiveSpacePlayerInput_ ? hiveSpacePlayerInput_->GetCurrentBursh() : nullptr;
}

Ref<CObject> HiveZoneGestureAbility::SelectCSObject(const Vector2& position) const {
    if (!hiveSpacePlayerInput_) return nullptr;
    // The camera is asked for at each call instead of being taken from the layer; without one
    // there is no ray to cast and the answer is null.
    const auto create = FastHiveZone(cso).HiveZoneCreateCameraAbility();
    const auto camera = create ? create->Camera() : nullptr;
    if (!camera) return nullptr;
    return hiveSpacePlayerInput_->SelectCsObject(position, camera);
}

void HiveZoneGestureAbility::TriggerOperationClick(CSOType csoType, const Ref<CObject>& target) {
    if (hiveSpacePlayerInput_) hiveSpacePlayerInput_->ProcessClick(csoType, target);
}

}  // namespace diorama
