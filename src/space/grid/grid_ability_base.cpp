/*
 * Decides where an element and its stack may stand, and moves that stack in and out of the grids
 * together with the element's parent link. Support is judged on a probe, the layer behind the
 * carrying face: CheckFundation asks whether it is the area's edge or filled by elements that can
 * carry, and GetParentCSO names the one to link to. Grids are reached through the virtual GridFor,
 * so a derived class decides which grid serves a given size and direction. CheckSpace expects the
 * element and its stack to be out of the grids, or they would stand in their own way.
 */
#include "space/grid/grid_ability_base.h"

#include "space/elements/cso_faster.h"
#include "space/elements/furniture_relation.h"
#include "space/elements/prop_conf_component.h"
#include "space/grid/placeable_obj_helper.h"
#include "space/grid/placement_grid.h"

namespace diorama {
namespace {

using FurnitureHelper::Test;
using SpacePlaceableObjHelper::GetCSOPlacement;
using SpacePlaceableObjHelper::GetSize;

/// The layer, one unit thick, just behind the face by which an element is carried.
struct Probe {
    // One unit thick along the face's axis; on the other two axes it has the element's own extent.
    IntBounds box;
    bool back = false;    ///< It lies on the element's high side.
    bool atEdge = false;  ///< It lies outside the area.
};

std::optional<Probe> ProbeOf(const Vector3Int& size, const FurniturePlacement& placement,
                             const IntBounds& area) {
    using enum FaceDirection;
    const FaceDirection face = placement.Direction;
    const bool back = face == FaceXB || face == FaceZB;
    // NormalOf is zero for the back walls too, so they are let through before the test that
    // rejects directions without a face.
    if (!back && NormalOf(face) == Vector3Int(0)) return std::nullopt;

    const int axis = face == FaceY ? 1 : face == FaceX || face == FaceXB ? 0 : 2;
    IntBounds box = BoundsAt(placement, size);
    // The upper end of a box is exclusive, so max is already the first unit beyond it, while the
    // low side needs min - 1. A floor element at y = 3 gets the layer from 2 to 3; at y = 0 it
    // gets -1, which is outside an area that starts at 0.
    const int layer = back ? box.max[axis] : box.min[axis] - 1;
    box.min[axis] = layer;
    box.max[axis] = layer + 1;
    return Probe{box, back, back ? layer >= area.max[axis] : layer < area.min[axis]};
}

bool MayRestOnOthers(StackType stackType, FaceDirection direction) {
    const bool standing = direction == FaceDirection::FaceY;
    return Test(stackType, standing ? StackType::CanStackUpper : StackType::CanBeHung);
}

}  // namespace

// The choice depends on the element's current placement. Take an element out before changing its
// placement, or the removal may go to a different grid from the one that holds it.
PlacementGrid& GridAbilityBase::GridFor(const Ref<CObject>& obj) const {
    const FurniturePlacement placement = GetCSOPlacement(obj);
    return GridFor(BoundsAt(placement, GetSize(obj)).sizeInt(), placement.Direction);
}

// Only the element's own link to its supporter is cut. The links from its children stay, so that
// the stack can still be found when it is checked and laid down.
void GridAbilityBase::CollectChilds(const Ref<CObject>& obj) {
    for (const auto& child : StackOn(obj)) GridFor(child).Remove(child);
    const auto relation = Fast(obj).FurnitureRelationComponet();
    if (relation && relation->Parent()) Link(obj, nullptr);
}

// Each child goes into the grid that its current placement selects, so a move must have been
// applied to the children before this.
void GridAbilityBase::LayDownStack(const Ref<CObject>& obj) {
    for (const auto& child : StackOn(obj)) GridFor(child).Add(child);
    if (const auto parent = SupporterOf(obj)) Link(obj, parent);
}

Ref<CObject> GridAbilityBase::SupporterOf(const Ref<CObject>& obj) const {
    const auto parent = GetParentCSO(GetSize(obj), GetCSOPlacement(obj), StackTypeOf(obj));
    return parent == obj ? nullptr : parent;
}

void GridAbilityBase::Link(const Ref<CObject>& obj, const Ref<CObject>& parent) {
    const auto relationOf = [](const Ref<CObject>& entity) {
        return entity ? entity->GetComp<FurnitureRelationComponet>() : nullptr;
    };
    const auto relation = relationOf(obj);
    if (!relation) return;
    // The old parent is read from the relation, so this has to come before SetParent overwrites
    // it. With an unchanged parent there is nothing to remove.
    if (const auto old = relationOf(relation->Parent()); old && relation->Parent() != parent) {
        old->RemoveChild(obj);
    }
    if (const auto supporter = relationOf(parent)) supporter->AddChild(obj);
    relation->SetParent(parent);
}

bool GridAbilityBase::CheckSpace(const Ref<CObject>& obj) const {
    return CheckSpace(obj, GetCSOPlacement(obj));
}

bool GridAbilityBase::CheckSpace(const Ref<CObject>& obj,
                                 const FurniturePlacement& placement) const {
    // The whole stack shifts by the root's movement. If the root goes from (2, 0, 2) to (5, 1, 2),
    // a child at (2, 3, 2) is judged at (5, 4, 2).
    const Vector3Int offset = placement.Position - GetCSOPlacement(obj).Position;
    const auto judge = [&](const Ref<CObject>& member) {
        FurniturePlacement moved = GetCSOPlacement(member);
        moved.Position += offset;
        const IntBounds box = BoundsAt(moved, GetSize(member));
        const PlacementGrid& grid = GridFor(box.sizeInt(), moved.Direction);
        if (!grid.Overlap(box) || grid.CheckCollide(box)) return Verdict::Invalid;
        // The rule gets the root's new placement, not the member's own moved one.
        return CheckMember(member, placement);
    };

    Verdict verdict = judge(obj);
    for (const auto& child : StackOn(obj)) {
        if (verdict == Verdict::Open) verdict = judge(child);
    }
    // The first verdict other than Open settles the matter: a Valid, like an Invalid, skips the
    // members after it and the foundation test. When all stay Open, only the root needs a
    // foundation.
    if (verdict != Verdict::Open) return verdict == Verdict::Valid;
    return CheckFundation(GetSize(obj), placement, StackTypeOf(obj));
}

bool GridAbilityBase::CheckPlacementCollision(const Ref<CObject>& obj,
                                              const FurniturePlacement& placement) const {
    // The grid is given just a box, so it cannot leave obj out: an element that is still in the
    // grid can be hit by its own new box.
    return GridFor(obj).CheckCollide(BoundsAt(placement, GetSize(obj)));
}

bool GridAbilityBase::CheckPlacementCollision(const Vector3Int& size,
                                              const FurniturePlacement& placement) const {
    const IntBounds box = BoundsAt(placement, size);
    return GridFor(box.sizeInt(), placement.Direction).CheckCollide(box);
}

bool GridAbilityBase::CheckFundation(const Vector3Int& oriSize, const FurniturePlacement& placement,
                                     StackType stackType) const {
    const auto probe = ProbeOf(oriSize, placement, VolumeGrid().Area());
    if (!probe) {
        throw NotImplementedError("direction {} has no foundation",
                                  static_cast<int>(placement.Direction));
    }
    // Beyond the edge there are no elements to ask. The low edges are the floor and the front
    // walls, which carry whatever touches them; at a high edge the answer is no.
    if (probe->atEdge) return !probe->back;
    if (MayRestOnOthers(stackType, placement.Direction) &&
        CheckAllPoint(placement, probe->box, Test(stackType, StackType::IsNote)).complete) {
        return true;
    }
    return HasOtherFoundation(BoundsAt(placement, oriSize).sizeInt(), placement, stackType);
}

GridAbilityBase::Support GridAbilityBase::CheckAllPoint(const FurniturePlacement& placement,
                                                        const IntBounds& probe, bool isNote) const {
    // A probe that Widened would alter yields the default result: complete, with no first element.
    if (probe != probe.Widened()) return {};
    const PlacementGrid& grid = VolumeGrid();
    Support support;
    Ref<CObject> accepted;
    for (int x = probe.min.x; x < probe.max.x; ++x) {
        for (int y = probe.min.y; y < probe.max.y; ++y) {
            for (int z = probe.min.z; z < probe.max.z; ++z) {
                const auto target = grid.GetColliding(Vector3Int(x, y, z));
                // Skips repeated tests of one large supporter. The null check matters: accepted
                // starts out null, so without it an empty unit at the start would count as already
                // accepted.
                if (target && target == accepted) continue;
                // Recorded before the test, so that a caller learns of the element even when it
                // cannot carry.
                if (!support.first) support.first = target;
                support.complete = CheckTarget(target, placement, isNote);
                if (!support.complete) return support;
                accepted = target;
            }
        }
    }
    return support;
}

bool GridAbilityBase::CheckTarget(const Ref<CObject>& target, const FurniturePlacement& placement,
                                  bool isNote) const {
    // An empty unit arrives here as null and is refused, so one gap under an element makes its
    // support incomplete.
    const auto conf = target ? target->GetComp<PropConfComponent>() : nullptr;
    if (!conf) return false;
    const int faces = conf->GetDirection();
    // An exact comparison, not a bit test: a prop that may also face another way does not count as
    // a floor prop.
    const bool onFloor = faces == static_cast<int>(FaceDirection::FaceY);
    if (placement.Direction == FaceDirection::FaceY) {
        return onFloor && Test(conf->GetStackType(), StackType::CanStackBelow);
    }
    return (onFloor || FacesMatch(faces, placement.Direction)) &&
           Test(conf->GetStackType(),
                isNote ? StackType::CanStickNote : StackType::CanHangSomething);
}

// Tests the starting height first, then goes down one unit at a time, so a fall from 5 with a
// valid place at 3 tries 5, 4 and 3. If nothing fits, it ends at 0 with a placement that is still
// invalid, so the caller has to check the result.
FurniturePlacement GridAbilityBase::FallDown(const Ref<CObject>& obj,
                                             FurniturePlacement placement) const {
    // Nothing is valid above the ceiling, however high the fall starts.
    int& y = placement.Position.y;
    y = std::min(y, std::max(VolumeGrid().Area().max.y, 0));
    while (!CheckSpace(obj, placement) && y >= 1) --y;
    return placement;
}

Ref<CObject> GridAbilityBase::GetParentCSO(const Vector3Int& oriSize,
                                           const FurniturePlacement& placement,
                                           StackType stackType) const {
    const auto probe = ProbeOf(oriSize, placement, VolumeGrid().Area());
    // Unlike CheckFundation, this answers null for a direction without a face instead of throwing.
    if (!probe || probe->atEdge || !MayRestOnOthers(stackType, placement.Direction)) return nullptr;
    return FindParent(placement, probe->box, Test(stackType, StackType::IsNote));
}

std::optional<IntBounds> GridAbilityBase::GetFreeBounds(const Ref<CObject>& obj) {
    const FurniturePlacement placement = GetCSOPlacement(obj);
    return GridFor(obj).GetFreeBounds(BoundsAt(placement, GetSize(obj)).sizeInt(),
                                      NormalOf(placement.Direction), kNoNearPoint);
}

int GridAbilityBase::GetFreeBoundsNum(const Vector3Int& size, FaceDirection faceDirection) {
    return GridFor(size, faceDirection)
        .GetFreeBoundsNum(size, NormalOf(faceDirection), kNoNearPoint);
}

std::optional<BoundsRotDir> GridAbilityBase::GetYBounds(const Vector3Int& confSize,
                                                        const Vector3Int& v3PosNear) {
    const auto at = [&](ObjRotation turn) { return GetYFreeBound(confSize, v3PosNear, turn); };
    using enum ObjRotation;
    // All four searches run before one is picked, so each turn that fits has its own entry in the
    // draw.
    return AnyOf({at(Zero), at(Turn1), at(Turn2), at(Turn3)});
}

std::optional<BoundsRotDir> GridAbilityBase::GetYFreeBound(const Vector3Int& confSize,
                                                           const Vector3Int& v3PosNear,
                                                           ObjRotation rotation) {
    constexpr FaceDirection kFloor = FaceDirection::FaceY;
    // The grid searches for boxes in room axes, so a size of (4, 1, 2) at Turn1 is looked for as
    // (2, 1, 4). The turn is returned with the box, as the box alone does not tell it.
    const Vector3Int size = FurnitureHelper::GetGlobalSize(kFloor, confSize, rotation);
    const auto box = GridFor(size, kFloor).GetFreeBounds(size, NormalOf(kFloor), v3PosNear);
    return box ? std::optional(BoundsRotDir{*box, kFloor, rotation}) : std::nullopt;
}

std::optional<BoundsRotDir> GridAbilityBase::AnyOf(
    std::initializer_list<std::optional<BoundsRotDir>> all) {
    const auto found =
        std::ranges::count_if(all, [](const auto& each) { return each.has_value(); });
    int skip = Random::Shared().Range(0, static_cast<int>(found));
    for (const auto& each : all) {
        // The empty entries do not use up the count, because skip is lowered only when each holds
        // a value. For {A, none, B, none} and a skip of 1, A lowers it to 0, the gap leaves it,
        // and B is returned.
        if (each && skip-- == 0) return each;
    }
    return std::nullopt;
}

}  // namespace diorama
