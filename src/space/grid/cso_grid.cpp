/*
 * Files elements in the one plain box of a zone's world, under a key component that Add() attaches
 * and Remove() looks up. The box comes from the world placement and the element's size, and the
 * base grid does the storing and scanning.
 */
#include "space/grid/cso_grid.h"

#include "entity/cobject.h"
#include "space/document/element_components.h"
#include "space/document/placement_components.h"
#include "space/elements/cso_faster.h"
#include "space/grid/placeable_obj_helper.h"

namespace diorama {
namespace {

// An existing key is kept, so the element stays filed under the same id.
Ref<WorldGridUniKeyComponent> GetOrAddKey(const Ref<CObject>& obj) {
    if (const auto key = obj->GetComp<WorldGridUniKeyComponent>()) return key;
    Ref<UniqKeyComponent> id = Fast(obj).ObjectId();
    if (!id) id = obj->GetComp<AvatarUserIdComponent>();
    return id ? obj->AddComp<WorldGridUniKeyComponent>(id->Id_string()) : nullptr;
}

}  // namespace

bool CSOGrid::Add(const Ref<CObject>& obj) {
    const auto key = GetOrAddKey(obj);
    const IntBounds box = BoundsOf(obj);
    // A refusal for the box comes after the key was attached, so a refused element still carries
    // one.
    if (!key || !Check(box)) return false;
    Store(key->Value(), obj, box);
    return true;
}

void CSOGrid::Remove(const Ref<CObject>& obj) {
    // Without a key the element was never filed by Add(), so there is nothing to erase.
    if (const auto key = obj->GetComp<WorldGridUniKeyComponent>()) Erase(key->Value(), obj);
}

void CSOGrid::GetFreeBoundsList(const Vector3Int& size, const Vector3Int& gridLimit,
                                const SpecialCheck&, std::vector<IntBounds>& found) const {
    IntBounds corners = Area();
    // Leaves a single layer of corners, the lowest, for flat sizes or a limit of one.
    if (size.y == 0 || gridLimit.y == 1) corners.max.y = corners.min.y + 1;
    Scan(corners, Vector3Int(1), size, found);
}

IntBounds CSOGrid::BoundsOf(const Ref<CObject>& obj) const {
    const auto placement = obj->GetComp<WorldPlacementComponent>();
    return BoundsAt(placement ? placement->GetPlacement() : FurniturePlacement(),
                    SpacePlaceableObjHelper::GetSize(obj));
}

bool CSOGrid::Intersects(const IntBounds& checkBounds) const {
    // Touching counts.
    return IntBounds{GridMin() - 1, GridMax() + 1}.Overlap(checkBounds);
}

}  // namespace diorama
