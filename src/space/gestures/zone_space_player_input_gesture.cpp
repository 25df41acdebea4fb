/*
 * Turns touches on a zone into calls on click operations, brushes and the camera tool, with
 * curOperation_ and curBrush_ carrying state from one event to the next. A tap or press picks an
 * entity through the table's selection strategy, asks the table for the tool type of its kind, and
 * starts the cached tool of that type. A brush started by a press takes the drags that follow
 * until ProcessDragEnd() clears it; without one they go to the camera tool. The ray picker at the
 * end is one such selection strategy.
 */
#include "space/gestures/zone_space_player_input_gesture.h"

#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "entity/cobject.h"
#include "space/camera/camera_data_component.h"
#include "space/document/element_components.h"
#include "space/document/pick_tags.h"
#include "space/elements/cso_faster.h"
#include "space/gestures/gesture_helper.h"
#include "space/gestures/layer_helper.h"

namespace diorama {

// The table must not be null here, as the body asks it at once for the two tools that live as long
// as the receiver. Either may be missing, so later uses test for null.
ZoneSpacePlayerInputGesture::ZoneSpacePlayerInputGesture(
    Ref<CObject> zoneCsoProxy, Ref<engine::Camera> camera,
    Ref<IZoneSpaceInputBrushAndOperation> zoneSpaceInputGestureType)
    : camera_(std::move(camera)),
      zoneSpaceInputType_(std::move(zoneSpaceInputGestureType)),
      zoneCsoProxy_(std::move(zoneCsoProxy)) {
    if (const auto type = zoneSpaceInputType_->GetCameraBursh(zoneCsoProxy_)) {
        cameraBrush_ = type.make(zoneCsoProxy_);
    }
    if (const auto type = zoneSpaceInputType_->GetOperationNone(zoneCsoProxy_)) {
        // Made with a null entity, since this operation answers taps that pick nothing.
        noneOperation_ = type.make(zoneCsoProxy_, nullptr);
    }
}

bool ZoneSpacePlayerInputGesture::IsOverUI() const {
    return GestureHelper::IsOverUI(ignoreOverUITags_);
}

// The table is asked at each pick, so it may change its strategy between touches; the strategies
// themselves are cached by type. Gives null after Dispose() or when the table names no strategy.
Ref<CObject> ZoneSpacePlayerInputGesture::SelectCsObject(const Vector2& position,
                                                         const Ref<engine::Camera>& camera) {
    if (!zoneSpaceInputType_) return nullptr;
    const auto type = zoneSpaceInputType_->GetSelection(zoneCsoProxy_);
    if (!type) return nullptr;
    return GetOrAddSelectCObject(type)->SelectCsObject({position, 0}, camera, zoneCsoProxy_);
}

// Unlike a tap, a touch-down is not tested against the UI, so listeners of OnClickDown hear of
// touches on panels too.
void ZoneSpacePlayerInputGesture::ProcessClickDown(const Vector2& pos) {
    if (cameraBrush_) cameraBrush_->OneFingerDown();
    const Ref<CObject> entity = SelectCsObject(pos, camera_);
    OnClickDown(entity);
}

// Shared by single and double taps: `start` has one overload for the camera brush and one for an
// operation, and so decides which call each of them gets.
template <class Start>
void ZoneSpacePlayerInputGesture::Click(const Vector2& pos, Start start) {
    if (IsOverUI() || !zoneSpaceInputType_) return;
    const Ref<CObject> entity = SelectCsObject(pos, camera_);
    if (!entity) {
        // A tap on nothing ends the running operation before the camera and the none operation
        // hear of it. The none operation is not put in curOperation_, so StopOperation() never
        // reaches it.
        StopOperation();
        if (cameraBrush_) start(*cameraBrush_);
        if (noneOperation_) start(*noneOperation_);
        return;
    }
    const auto kind = Fast(entity).SpaceCSOType();
    if (!kind || !zoneSpaceInputType_->IsExistOperation(kind->CSOType())) {
        StopOperation();
        return;
    }
    const auto type = zoneSpaceInputType_->GetOperationType(kind->CSOType(), zoneCsoProxy_, entity);
    if (!type) return;
    const auto operation = GetOrAddGestureOperation(type, entity);
    // Set before the start, so that a StopOperation() made from within it stops this operation.
    // The local handle keeps the tool alive if that clears the field.
    curOperation_ = operation;
    start(*operation);
}

void ZoneSpacePlayerInputGesture::ProcessClick(const Vector2& pos) {
    struct {
        void operator()(IZoneSpaceGestureCameraBrush& camera) const { camera.Click(); }
        void operator()(IZoneSpaceGestureOperation& operation) const { operation.Start(); }
    } start;
    Click(pos, start);
}

void ZoneSpacePlayerInputGesture::ProcessDoubleClick(const Vector2& pos) {
    struct {
        void operator()(IZoneSpaceGestureCameraBrush& camera) const { camera.DobuleClick(); }
        void operator()(IZoneSpaceGestureOperation& operation) const { operation.StartDouble(); }
    } start;
    Click(pos, start);
}

void ZoneSpacePlayerInputGesture::ProcessPressing(const Vector2& pos) {
    // Uses its own tag list, which starts as a copy of the one for taps and can grow by
    // AddPressThroughUITag().
    if (GestureHelper::IsOverUI(pressIgnoreTags_) || !zoneSpaceInputType_) return;
    StopOperation();
    const Ref<CObject> entity = SelectCsObject(pos, camera_);
    const auto kind = Fast(entity).SpaceCSOType();
    if (!kind || !zoneSpaceInputType_->IsExistBrush(kind->CSOType())) return;
    const auto type = zoneSpaceInputType_->GetBrushType(kind->CSOType(), zoneCsoProxy_, entity);
    if (!type) return;
    // Set only once a brush type is found. ProcessDrag() calls this method with curBrush_ null,
    // and reads a non-null value afterwards as a sign that the drag was taken.
    curBrush_ = GetOrAddGestureBrush(type, entity);
    curBrush_->Start(pos);
}

// Offers the drag to the running brush, then, if dragBrush_ is set, to a brush under the finger,
// and last to the camera. The drag that starts a brush gives it Start() only; Update() begins with
// the next one. While no brush is found, the pick is repeated at each drag.
void ZoneSpacePlayerInputGesture::ProcessDrag(const Vector2& pos) {
    StopOperation();
    if (curBrush_) {
        curBrush_->Update(pos);
        return;
    }
    if (dragBrush_) {
        ProcessPressing(pos);
        if (curBrush_) return;
    }
    if (cameraBrush_) cameraBrush_->UpdateDrag(pos);
}

void ZoneSpacePlayerInputGesture::ProcessDragEnd() {
    if (curBrush_) {
        // The field is cleared before End() runs, so a call back into this object from there
        // already finds no brush active.
        std::exchange(curBrush_, nullptr)->End();
    } else if (cameraBrush_) {
        cameraBrush_->EndDrag();
    }
}

void ZoneSpacePlayerInputGesture::ProcessTwoFingerStart(const Vector2& pos1, const Vector2& pos2) {
    // While an element brush is running, the camera's two-finger drag is not started.
    if (!curBrush_ && cameraBrush_) cameraBrush_->StartTwoFiggerDrag(pos1, pos2);
}

void ZoneSpacePlayerInputGesture::ProcessTwoFinger(const Vector2& pos1, const Vector2& pos2) {
    StopOperation();
    if (cameraBrush_) cameraBrush_->UpdateTwoFingerDrag(pos1, pos2);
}

void ZoneSpacePlayerInputGesture::ProcessTwoFingerEnd() {
    if (!curBrush_ && cameraBrush_) cameraBrush_->EndTwoFingerDrag();
}

// Dropping the table as well as the tools turns later taps and presses into no-ops, because their
// handlers test it first. The tools are released without Stop() or End().
void ZoneSpacePlayerInputGesture::Dispose() {
    cameraBrush_ = nullptr;
    curBrush_ = nullptr;
    curOperation_ = nullptr;
    noneOperation_ = nullptr;
    allGestureBrushes_.clear();
    allGestureOperations_.clear();
    allSelectCObjects_.clear();
    zoneSpaceInputType_ = nullptr;
}

// Skips the UI test and the pick, since the caller already names the kind and the target. The
// operation does not become curOperation_, so a later StopOperation() leaves it alone.
void ZoneSpacePlayerInputGesture::ProcessClick(CSOType csoType, const Ref<CObject>& target) {
    if (!zoneSpaceInputType_) return;
    if (!zoneSpaceInputType_->IsExistOperation(csoType)) {
        StopOperation();
        return;
    }
    if (const auto type = zoneSpaceInputType_->GetOperationType(csoType, zoneCsoProxy_, target)) {
        GetOrAddGestureOperation(type, target)->Start();
    }
}

Ref<IZoneSpaceGestureOperation> ZoneSpacePlayerInputGesture::GetOrAddGestureOperation(
    const OperationToolType& type, const Ref<CObject>& entity) {
    Ref<IZoneSpaceGestureOperation>& operation = allGestureOperations_[type.type];
    if (!operation) operation = type.make(zoneCsoProxy_, entity);
    // A handle of its own, not the map's slot, so the tool stays valid even if Reset() leads to a
    // change of the map. Reset() also runs on a tool just made, so `make` must not give null.
    const Ref<IZoneSpaceGestureOperation> found = operation;
    found->Reset(entity);
    return found;
}

Ref<IZoneSpaceGestureBrush> ZoneSpacePlayerInputGesture::GetOrAddGestureBrush(
    const BrushToolType& type, const Ref<CObject>& entity) {
    Ref<IZoneSpaceGestureBrush>& brush = allGestureBrushes_[type.type];
    if (!brush) brush = type.make(zoneCsoProxy_, entity);
    // Held apart from the map's slot for the same reason as in GetOrAddGestureOperation().
    const Ref<IZoneSpaceGestureBrush> found = brush;
    found->Reset(entity);
    return found;
}

Ref<IZoneSpaceSelectCObject> ZoneSpacePlayerInputGesture::GetOrAddSelectCObject(
    const SelectToolType& type) {
    Ref<IZoneSpaceSelectCObject>& strategy = allSelectCObjects_[type.type];
    if (!strategy) strategy = type.make();
    return strategy;
}

void ZoneSpacePlayerInputGesture::StopOperation() {
    // Cleared before Stop() runs, so a nested StopOperation() finds null and does not stop the
    // tool twice. The temporary handle keeps the tool alive until Stop() returns.
    if (curOperation_) std::exchange(curOperation_, nullptr)->Stop();
}

// The two halves are independent: with a null receiver the camera is still locked or unlocked, and
// with a null camera the brush is still switched.
void SetZoneCameraInput(const Ref<ZoneSpacePlayerInputGesture>& receiver,
                        const Ref<CameraDataComponent>& camera, bool enabled) {
    if (receiver) {
        if (const auto& brush = receiver->GetCameraInput()) brush->SetEnabled(enabled);
    }
    if (!camera) return;
    if (enabled) {
        camera->UnLockCamera();
    } else {
        camera->LockCamera();
    }
}

Ref<CObject> LayerRaySelectCObject::SelectCsObject(const Vector3& position,
                                                   const Ref<engine::Camera>& camera,
                                                   const Ref<CObject>& zoneCsoProxy) {
    if (!camera || !zoneCsoProxy) return nullptr;
    const Ray ray = camera->ScreenPointToRay(Vector2(position));
    // The layers are cast separately, so an avatar wins even when a piece of furniture stands
    // nearer along the ray. If the avatar hit has no tag, or the zone has no child with its id,
    // the search goes on to the furniture.
    if (const auto hit = engine::Physics::Raycast(ray, LayerHelper::PlayerLayer())) {
        if (const auto tag = hit->node->GetComponentInParent<BoxGetAvatar>()) {
            if (auto avatar =
                    zoneCsoProxy->GetChildByKey<AvatarUserIdComponent>(tag->m_strAvatarUid)) {
                return avatar;
            }
        }
    }
    if (const auto hit = engine::Physics::Raycast(ray, LayerHelper::FurnitureLayer())) {
        if (const auto tag = hit->node->GetComponentInParent<BoxGetFurniture>()) {
            return zoneCsoProxy->GetChildByKey<ObjectIdComponent>(tag->m_strEntityUid);
        }
    }
    return nullptr;
}

}  // namespace diorama
