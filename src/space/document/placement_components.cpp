/*
 * Changes an element's placement and decides when listeners are told. Position and offset force
 * the announcement themselves, while direction and rotation leave it to the base class.
 */
#include "space/document/placement_components.h"

namespace diorama {

void PlacementComponent::SetPos(const Vector3Int& pos) {
    SetValue1(pos);
    ForceDirty();
}

void PlacementComponent::SetPlacement(const FurniturePlacement& placement) {
    SetPos(placement.Position);
    SetDirection(placement.Direction);
    SetRotation(placement.Rotation);
}

void PlacementComponent::SetOffset(const Vector3& offset) {
    // Compares with the stored offset, so small steps that are skipped still add up until the
    // difference counts.
    if (Approximately(offset, offset_)) return;
    offset_ = offset;
    ForceDirty();
}

void SpacePlacementComponent::SetEventColider(OnCollision eventAction) {
    SetIsEventColider(true);
    // Earlier listeners are dropped, so repeated calls do not stack up.
    Event.Clear();
    Event += std::move(eventAction);
}

}  // namespace diorama
