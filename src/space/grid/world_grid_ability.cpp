/*
 * Puts elements into the world grid and takes them out together with what is stacked on them, and
 * answers placement queries against that single grid. Laying down updates the placement component
 * first, then the grid, then the stack. The grid must exist for all of this, so it has to follow
 * the start of the ability and not come after ClearGrid.
 */
#include "space/grid/world_grid_ability.h"

#include "catalog/pavra_schema.pb.h"
#include "space/document/placement_components.h"
#include "space/grid/placeable_obj_helper.h"

namespace diorama {

void WorldGridAbility::LayDownObject(const Ref<CObject>& obj) {
    // The stored placement is both the old and the new one here, so the element is registered
    // where it already stands.
    LayDownObject(obj, obj->GetOrAddComp<WorldPlacementComponent>()->GetPlacement());
}

void WorldGridAbility::LayDownObject(const Ref<CObject>& obj, const FurniturePlacement& placement) {
    const auto own = obj->GetOrAddComp<WorldPlacementComponent>();
    // Has to run before SetPlacement: it needs the old placement beside the new one, and
    // afterwards the two would be equal.
    SpacePlaceableObjHelper::SetChildsPosition(obj, own->GetPlacement(), placement);
    own->SetPlacement(placement);
    grid_->Add(obj);
    LayDownStack(obj);
}

void WorldGridAbility::CollectObject(const Ref<CObject>& obj) {
    grid_->Remove(obj);
    CollectChilds(obj);
}

OverlapType WorldGridAbility::CheckPlacementInWorldSpace(
    const Ref<CObject>& obj, const FurniturePlacement& placement) const {
    // Only the size is asked of the element, so any placement can be tried without moving it.
    return grid_->OverlapDetail(BoundsAt(placement, SpacePlaceableObjHelper::GetSize(obj)));
}

std::optional<BoundsRotDir> WorldGridAbility::GetFreeBounds(::Asset::FaceDirection confDirection,
                                                            const Vector3Int& size,
                                                            const Vector3Int& v3PosNear,
                                                            const SpecialCheck&) {
    // Props configured for other directions get nullopt without a search. The special check plays
    // no part in the result.
    const bool stands =
        confDirection == ::Asset::YDirection || confDirection == ::Asset::XYZDirection;
    return stands ? GetYBounds(size, v3PosNear) : std::nullopt;
}

bool WorldGridAbility::CheckEventColision(const IntBounds&) const {
    throw NotImplementedError("the world grid has no event colliders");
}

bool WorldGridAbility::FacesMatch(int faces, FaceDirection direction) const {
    // The value has to equal the direction as a whole; it is not read as a set of flags.
    return faces == static_cast<int>(direction);
}

Ref<CObject> WorldGridAbility::FindParent(const FurniturePlacement& placement,
                                          const IntBounds& probe, bool isNote) const {
    return CheckAllPoint(placement, probe, isNote).first;
}

}  // namespace diorama
