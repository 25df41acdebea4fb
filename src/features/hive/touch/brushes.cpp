/*
 * Turns touches into camera input and room taps. The camera brush checks on each call whether it
 * is blocked, then forwards the gesture to the camera's input ability, with isDragging_ telling a
 * first movement from later ones. The room brush remembers where the press began and where the
 * finger was last, and decides on release whether that was a tap.
 */
#include "features/hive/touch/brushes.h"

#include <glm/geometric.hpp>

#include "entity/cobject.h"
#include "features/hive/camera/camera_object.h"
#include "features/hive/components.h"
#include "features/hive/touch/gesture_ability.h"
#include "space/camera/space_camera_abilities.h"
#include "space/document/element_components.h"
#include "space/document/kind_markers.h"
#include "space/document/space_contexts.h"

namespace diorama {
namespace {

// Null if the object carries no space id or the zone has no room under it.
Ref<CObject> RoomOf(const Ref<CObject>& zone, const Ref<CObject>& object) {
    const auto spaceId = object ? object->GetContext<SpaceIdContext>() : nullptr;
    return zone && spaceId ? zone->GetChildByKey<SpaceIdDataComponent>(spaceId->SpaceId) : nullptr;
}

bool IsFocused(const Ref<CObject>& zone, const Ref<CObject>& room) {
    const auto current = zone ? zone->GetComp<HiveZoneCurrentSpaceDataComponent>() : nullptr;
    // An empty id means no room is in focus, so it must not be compared with a room's id.
    if (!current || current->SpaceId().empty() || !room) return false;
    const auto id = room->GetComp<SpaceIdDataComponent>();
    return id && id->SpaceId() == current->SpaceId();
}

}  // namespace

Ref<CObject> HiveZoneBurhsBase::GetSpaceCObject() const {
    return RoomOf(ZoneMainCso, BrushCObject);
}

bool HiveZoneBurhsBase::IsCurrentSpace() const {
    return IsFocused(ZoneMainCso, GetSpaceCObject());
}

// The camera

HiveZoneBrushSpaceCamera::HiveZoneBrushSpaceCamera(const Ref<CObject>& zone)
    : zoneCsoProxy_(zone), cameraCSO_(FindZoneCamera(zone)) {
    // Looked up once, so the zone's camera must exist before the brush is made; without the
    // ability no gesture is forwarded.
    if (cameraCSO_)
        cameraInputAbility_ = cameraCSO_->GetAbilityByBaseClass<HiveCameraInputAbility>();
}

bool HiveZoneBrushSpaceCamera::IsMoving() const {
    const auto state = zoneCsoProxy_->GetComp<HiveZoneCameraStateDataComponent>();
    return state && state->IsMoving();
}

void HiveZoneBrushSpaceCamera::OneFingerDown() {
    const auto gestures = zoneCsoProxy_->GetAbility<HiveZoneGestureAbility>();
    // Read at touch down and kept for the whole drag, so a finger that slides off a panel stays
    // blocked.
    isOverUI = gestures && gestures->IsOverUI();
}

void HiveZoneBrushSpaceCamera::Click() {
    if (Blocked()) return;
    isDragging_ = false;
    if (cameraInputAbility_) cameraInputAbility_->Click();
}

void HiveZoneBrushSpaceCamera::UpdateDrag(const Vector2& pos) {
    if (Blocked() || !cameraInputAbility_) return;
    // The exchange returns the old value: the first update sends DragStart, later ones Draging. If
    // a flight blocked the earlier updates, the drag starts from the finger's position now, not
    // from the press.
    if (!std::exchange(isDragging_, true)) {
        cameraInputAbility_->DragStart(pos);
    } else {
        cameraInputAbility_->Draging(pos);
    }
}

void HiveZoneBrushSpaceCamera::EndDrag() {
    if (Blocked()) return;
    // A press that never moved has started no drag, so it sends no DragEnd.
    if (isDragging_ && cameraInputAbility_) cameraInputAbility_->DragEnd();
    isDragging_ = false;
}

void HiveZoneBrushSpaceCamera::StartTwoFiggerDrag(const Vector2& pos1, const Vector2& pos2) {
    // Blocked() would not do here, as isOverUI still holds the previous touch's answer; it is read
    // afresh first.
    if (!enabled_ || IsMoving()) return;
    const auto gestures = zoneCsoProxy_->GetAbility<HiveZoneGestureAbility>();
    isOverUI = gestures && gestures->IsOverUI();
    if (isOverUI) return;
    if (cameraInputAbility_) cameraInputAbility_->TwoDragStart(pos1, pos2);
}

void HiveZoneBrushSpaceCamera::UpdateTwoFingerDrag(const Vector2& pos1, const Vector2& pos2) {
    if (Blocked()) return;
    // Shared with the one-finger drag; TwoDragEnd is sent only if this is set.
    isDragging_ = true;
    if (cameraInputAbility_) cameraInputAbility_->TwoDraging(pos1, pos2);
}

void HiveZoneBrushSpaceCamera::EndTwoFingerDrag() {
    if (Blocked()) return;
    if (isDragging_ && cameraInputAbility_) cameraInputAbility_->TwoDragEnd();
    isDragging_ = false;
}

// The press and release

void HiveZoneBrushSpace::OnStart(const Vector2& pos) {
    // Both points start equal, so a press without any update measures 0 and counts as a tap.
    lastPos_ = pos;
    targetPos_ = pos;
}

void HiveZoneBrushSpace::OnEnd() {
    // Measures the straight line from press to last position, not the path. From (100, 100) to
    // (123, 130) is about 37.8 and taps; to (124, 132) is exactly 40 and does not.
    if (glm::distance(lastPos_, targetPos_) >= kClickDistance) return;
    if (const auto gestures = ZoneMainCso->GetAbility<HiveZoneGestureAbility>()) {
        gestures->TriggerOperationClick(CSOType::Block, BrushCObject);
    }
}

}  // namespace diorama
