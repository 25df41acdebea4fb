/*
 * Reads placements and sizes from an entity's components and writes them back so that a stack
 * follows its base. SetObjectPlacement passes the old and new placement to SetChildsPosition,
 * which picks TurnedWith or RehungWith and applies it to each child. The turning works on doubled
 * centres, which keeps it in whole numbers for boxes of odd length.
 */
#include "space/grid/placeable_obj_helper.h"

#include "base/numbers.h"
#include "entity/cobject.h"
#include "space/document/placement_components.h"
#include "space/document/space_models.h"
#include "space/elements/furniture_relation.h"

namespace diorama::SpacePlaceableObjHelper {
namespace {

// Null if it has neither component, which the callers check for.
Ref<PlacementComponent> PlacementOf(const Ref<CObject>& obj) {
    if (const auto world = obj->GetComp<WorldPlacementComponent>()) return world;
    return obj->GetComp<SpacePlacementComponent>();
}

/// Where a stacked element goes when its base moves, and turns about the vertical axis.
FurniturePlacement TurnedWith(const Vector3Int& baseSize, const FurniturePlacement& from,
                              const FurniturePlacement& to, const Vector3Int& size,
                              FurniturePlacement placement) {
    const int rotate = static_cast<int>(to.Rotation) % 360 - static_cast<int>(from.Rotation) % 360;
    // The child's centre is turned about the old centre of the base, then shifted by the way that
    // centre moved. Without a change of rotation this is a plain shift.
    const Vector3Int pivot = GetDoubleCenter(baseSize, from);
    const Vector3Int center = RotateYPoint(rotate, GetDoubleCenter(size, placement), pivot) +
                              GetDoubleCenter(baseSize, to) - pivot;
    placement.Rotation = RotateToTarget(placement.Rotation, rotate);
    // A doubled centre is twice the lowest corner plus the size, so centre 7 and length 3 give
    // corner 2. The new rotation must be set before this, because BoundsAt measures the turned
    // box.
    placement.Position = (center - BoundsAt(placement, size).sizeInt()) / 2;
    return placement;
}

/// Where it goes when its base moves from one front wall to the other.
FurniturePlacement RehungWith(const Vector3Int& baseSize, const FurniturePlacement& from,
                              const FurniturePlacement& to, const Vector3Int& size,
                              FurniturePlacement placement) {
    const Vector3Int base = BoundsAt(to, baseSize).sizeInt();
    // Measured under the old direction, so this has to come before the direction is replaced.
    const Vector3Int own = BoundsAt(placement, size).sizeInt();
    const Vector3Int d = placement.Position - from.Position;
    placement.Direction = to.Direction;
    // The offset along the wall is mirrored. With a base 10 long, a child 2 long at offset (1, 4,
    // 3) on FaceX goes to (10 - 2 - 3, 4, 1) = (5, 4, 1) on FaceZ, and the way back gives (1, 4,
    // 3) again.
    placement.Position = to.Position + (to.Direction == FaceDirection::FaceZ
                                            ? Vector3Int(base.x - own.z - d.z, d.y, d.x)
                                            : Vector3Int(d.z, d.y, base.z - own.x - d.x));
    return placement;
}

bool IsFrontWall(FaceDirection direction) {
    return direction == FaceDirection::FaceX || direction == FaceDirection::FaceZ;
}

}  // namespace

FurniturePlacement GetCSOPlacement(const Ref<CObject>& obj) {
    const auto placement = PlacementOf(obj);
    return placement ? placement->GetPlacement() : FurniturePlacement();
}

FurniturePlacement GetSpacePlacement(const Ref<CObject>& obj) {
    const auto placement = obj->GetComp<SpacePlacementComponent>();
    return placement ? placement->GetPlacement() : FurniturePlacement();
}

Vector3Int GetSize(const Ref<CObject>& obj) {
    const auto size = obj->GetComp<SizeComponent>();
    return size ? size->size() : Vector3Int(0);
}

IntBounds GetCSOBounds(const Ref<CObject>& obj) {
    return BoundsAt(GetSpacePlacement(obj), GetSize(obj));
}

void SetObjectPlacement(const Ref<CObject>& obj, const FurniturePlacement& targetPlacement) {
    const auto own = obj->GetComp<SpacePlacementComponent>();
    // The children come first because their move is worked out from the base's old placement. If
    // this throws, the base has not moved either.
    SetChildsPosition(obj, GetCSOPlacement(obj), targetPlacement);
    own->SetPlacement(targetPlacement);
}

void SetChildsPosition(const Ref<CObject>& obj, const FurniturePlacement& oldPlacement,
                       const FurniturePlacement& targetPlacement) {
    const StackOn stack(obj);
    const bool sameFace = oldPlacement.Direction == targetPlacement.Direction;
    const bool wallToWall =
        IsFrontWall(oldPlacement.Direction) && IsFrontWall(targetPlacement.Direction);
    if (!sameFace && !wallToWall && !stack.empty()) {
        const Vector3Int& at = oldPlacement.Position;
        throw NotImplementedError("SetDirection old:({}, {}, {}) new {}", at.x, at.y, at.z,
                                  EnumName(targetPlacement.Direction));
    }
    // On a change of face the base's room placement is written here too; on the same face that is
    // left to the caller.
    if (const auto own = obj->GetComp<SpacePlacementComponent>(); own && !sameFace) {
        own->SetPlacement(targetPlacement);
    }

    const auto carry = sameFace ? TurnedWith : RehungWith;
    for (const auto& child : stack) {
        // Written back to the same component that it is read from, so a child placed in the world
        // stays there.
        const auto placement = PlacementOf(child);
        if (!placement) continue;
        placement->SetPlacement(carry(GetSize(obj), oldPlacement, targetPlacement, GetSize(child),
                                      placement->GetPlacement()));
    }
}

void SwitchWorldToSpacePlaceable(const Ref<CObject>& obj) {
    obj->RemoveComp<WorldPlacementComponent>();
    obj->GetOrAddComp<SpacePlacementComponent>();
}

void SwitchSpaceToWorldPlaceable(const Ref<CObject>& obj) {
    obj->RemoveComp<SpacePlacementComponent>();
    obj->GetOrAddComp<WorldPlacementComponent>();
}

void BuildSpacePlaceable(const Ref<CObject>& obj, const Ref<SpaceElementModel>& model) {
    obj->GetOrAddComp<SpacePlacementComponent>()->SetPlacement(model->Placement());
    obj->GetOrAddComp<SizeComponent>()->SetSize(model->Size);
}

Vector3Int GetDoubleCenter(const Vector3Int& size, const FurniturePlacement& placement) {
    const IntBounds box = BoundsAt(placement, size);
    // Not halved, since a box from 0 to 3 has its centre at 1.5, which whole units cannot hold.
    return box.min + box.max;
}

Vector3Int RotateYPoint(int rotate, const Vector3Int& point, const Vector3Int& doubleCenter) {
    Vector3Int arm = point - doubleCenter;
    // FloorMod turns negative angles into forward quarter turns: -90 gives 3. One turn takes the
    // arm (2, 0, 0) to (0, 0, -2). Because the division truncates, less than a quarter turn does
    // nothing.
    for (int quarters = FloorMod(rotate / 90, 4); quarters > 0; --quarters) {
        arm = {arm.z, arm.y, -arm.x};
    }
    return doubleCenter + arm;
}

ObjRotation RotateToTarget(ObjRotation src, int rotate) {
    const std::int64_t degrees = static_cast<std::int64_t>(src) + rotate;
    // Wraps into 0 to 270: 270 + 180 = 450 gives 5 quarters, hence 90, and 0 - 90 gives 270.
    return static_cast<ObjRotation>(FloorMod<std::int64_t>(degrees / 90, 4) * 90);
}

}  // namespace diorama::SpacePlaceableObjHelper
