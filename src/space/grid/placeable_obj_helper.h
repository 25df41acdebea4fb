#pragma once

#include "entity/forward.h"
#include "space/grid/furniture_helper.h"
#include "space/grid/int_bounds.h"

namespace diorama {

struct SpaceElementModel;

/// The box of an element of that unrotated size.
inline IntBounds BoundsAt(const FurniturePlacement& placement, const Vector3Int& size) {
    return IntBounds::At(placement.Position, FurnitureHelper::GetGlobalSize(
                                                 placement.Direction, size, placement.Rotation));
}

/// Reads and changes the placements of entities. A component that is missing reads as zero.
namespace SpacePlaceableObjHelper {

/// Its placement in the world if it has one, else in the room.
FurniturePlacement GetCSOPlacement(const Ref<CObject>& obj);
FurniturePlacement GetSpacePlacement(const Ref<CObject>& obj);

/// Unrotated.
Vector3Int GetSize(const Ref<CObject>& obj);

/// Its box in the room.
IntBounds GetCSOBounds(const Ref<CObject>& obj);

/// Moves an element of a room together with all that is stacked on it.
void SetObjectPlacement(const Ref<CObject>& obj, const FurniturePlacement& targetPlacement);

/// Carries the stack along with a move of `obj`. With a stack, the direction may only change from
/// one front wall to the other: anything else throws NotImplementedError before anything moves.
void SetChildsPosition(const Ref<CObject>& obj, const FurniturePlacement& oldPlacement,
                       const FurniturePlacement& targetPlacement);

/// Each exchanges one kind of placement component for the other, which starts at zero.
void SwitchWorldToSpacePlaceable(const Ref<CObject>& obj);
void SwitchSpaceToWorldPlaceable(const Ref<CObject>& obj);

/// Gives it the record's placement and size.
void BuildSpacePlaceable(const Ref<CObject>& obj, const Ref<SpaceElementModel>& model);

/// Twice the centre of the box.
Vector3Int GetDoubleCenter(const Vector3Int& size, const FurniturePlacement& placement);

/// Both turn by the whole quarter turns in `rotate` degrees.
Vector3Int RotateYPoint(int rotate, const Vector3Int& point, const Vector3Int& doubleCenter);
ObjRotation RotateToTarget(ObjRotation src, int rotate);

}  // namespace SpacePlaceableObjHelper
}  // namespace diorama
