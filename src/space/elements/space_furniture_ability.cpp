/*
 * Keeps a room's furniture entities, its grids and the links between stacked furniture in step.
 * The header's templates create an entity and hand it to Placed, LaidDownAsCollider or Loaded,
 * which put it on the grid where that is wanted. Updating and turning follow one order: off the
 * grid, change the placement, back on the grid. FurnitureRemove is the way out for single
 * furniture and for what hangs on a wall. The wall methods start from GetBlockFurnitures and
 * narrow its result by direction and plane.
 */
#include "space/elements/space_furniture_ability.h"

#include "catalog/pavra_schema.pb.h"
#include "kit/messenger.h"
#include "kit/msg_type.h"
#include "services/root/host_abilities.h"
#include "services/root/my_app.h"
#include "space/document/element_components.h"
#include "space/document/placement_components.h"
#include "space/elements/avatar_interact_component.h"
#include "space/elements/block_components.h"
#include "space/elements/block_helper.h"
#include "space/elements/cso_faster.h"
#include "space/elements/furniture_builder.h"
#include "space/elements/furniture_move_tween_options.h"
#include "space/elements/furniture_relation.h"
#include "space/elements/prop_conf_component.h"
#include "space/grid/furniture_helper.h"
#include "space/grid/placeable_obj_helper.h"
#include "space/grid/space_grid_ability.h"
#include "space/interaction/avatar_faster.h"

namespace diorama {
namespace {

/// Seconds after a removal at which the assets that nobody uses any more are unloaded.
constexpr float kUnloadDelay = 5;

// Without a PropConf the answer is false, so such a furniture turns as one that has thickness.
bool IsSurface(const Ref<CObject>& entity) {
    const auto conf = FastFurniture(entity).PropConf();
    return conf && conf->IsZeroThick();
}

}  // namespace

// Throws when the room has no SpaceGridAbility, so callers use the reference without a null test.
SpaceGridAbility& SpaceFurnitureAbility::Grid() const {
    const auto grid = cso->GetAbility<SpaceGridAbility>();
    if (!grid) throw Error("A room with furniture needs its grids");
    return *grid;
}

// A missing asset id is looked up as an empty string. If no kind is found, the second argument is
// still passed, as null, so a builder gets two arguments either way.
Args SpaceFurnitureAbility::LoadArgs(const Ref<SpaceFurnitureModel>& info) {
    // Derived builders take the wall's type as a second argument, by value.
    const auto* kind = CSOFurnitureHelper::GetGetPropTypeInfo(info->AssetId.value_or(""));
    return kind ? Args{info, kind->wall_type_info()} : Args{info, nullptr};
}

// Null means that creation found no place. The toast is raised here, once for all Builder types.
Ref<CObject> SpaceFurnitureAbility::Placed(const Ref<CObject>& furniture, bool noColider) {
    if (!furniture) {
        MyApp::GetAbility<ToastAbility>()->ShowNAToast(kNoRoomToast);
        return nullptr;
    }
    // With `noColider` the entity exists in the room but not on the grid, which is why
    // FurnitureRemove asks the grid before taking it off.
    if (!noColider) AddToGrid(furniture);
    return furniture;
}

Ref<CObject> SpaceFurnitureAbility::LaidDownAsCollider(const Ref<CObject>& furniture,
                                                       OnCollision eventAction) {
    if (!furniture) return nullptr;
    const auto placement = furniture->GetComp<SpacePlacementComponent>();
    // The action is set first, so the furniture already carries it when the grid receives it.
    placement->SetEventColider(std::move(eventAction));
    Grid().LayDownObject(furniture, placement->GetPlacement());
    return furniture;
}

// Shows no toast, unlike Placed: the record brings its own placement, so no free place is looked
// for.
Ref<CObject> SpaceFurnitureAbility::Loaded(const Ref<CObject>& furniture, bool noColider) {
    CSOFurnitureHelper::MarkFurniture(furniture);
    if (!noColider) AddToGrid(furniture);
    return furniture;
}

void SpaceFurnitureAbility::AddToGrid(const Ref<CObject>& furniture) const {
    Grid().AddLaidFurniture(furniture);
}

void SpaceFurnitureAbility::RemoveFromGrid(const Ref<CObject>& furniture) const {
    Grid().GetSpace(furniture)->Remove(furniture);
}

// The order matters: the furniture leaves the grid while it still has the placement it was laid
// down with, and only then does the record overwrite it. With the data set first, the grid would
// be asked to remove it from its new place.
void SpaceFurnitureAbility::UpdateFurniture(const Ref<CObject>& fur,
                                            const Ref<SpaceFurnitureModel>& furnitureInfo) {
    RemoveFromGrid(fur);
    FurnitureBuilder::SetData(fur, furnitureInfo);
    FastFurniture(fur).FurnitureMoveTweenOptions()->Init();
    AddToGrid(fur);
}

Ref<CObject> SpaceFurnitureAbility::GetFurniture(std::string_view objectId) const {
    return objectId.empty() ? nullptr : cso->GetChildByKey<ObjectIdComponent>(objectId);
}

// Clears the whole Sit of each avatar that sits on this object. Sit is changed in place, so
// ForceDirty is needed to mark the component as changed.
void SpaceFurnitureAbility::StandUpFrom(const std::string& objectId) const {
    for (const auto& avatar : cso->GetCollection<AvatarInteractComponent>()->ObjectList()) {
        const auto interact = FastAvatar(avatar).AvatarInteract();
        if (!interact->TryGetSit(objectId)) continue;
        interact->Sit.clear();
        interact->ForceDirty();
    }
}

// An unknown or empty id does nothing, so a second removal of the same id is harmless. All that
// stands on the furniture is collected first, while the relations still exist, because the later
// steps destroy the entities that hold them.
void SpaceFurnitureAbility::FurnitureRemove(std::string_view objectId) {
    const auto furniture = GetFurniture(objectId);
    if (!furniture) return;

    ScratchVector<Ref<CObject>> stacked;
    if (const auto relation = FastFurniture(furniture).FurnitureRelationComponet()) {
        relation->GetAllChilds(stacked);
        // A furniture that itself stands on another is unlinked from it, or the one below would go
        // on listing a destroyed child.
        if (const auto parent = relation->Parent()) {
            if (const auto below = FastFurniture(parent).FurnitureRelationComponet()) {
                below->RemoveChild(furniture);
            }
        }
    }

    // Whoever sat on anything that goes stands up, not only those on the furniture itself.
    StandUpFrom(std::string(objectId));
    for (const auto& child : stacked) {
        if (const auto id = Fast(child).ObjectId()) StandUpFrom(id->ObjId());
    }

    // Grid cells are freed before Destroy, since the grid finds them through the entity. The
    // furniture itself may never have been laid down, hence the test.
    if (Grid().GetSpace(furniture)->Have(objectId)) RemoveFromGrid(furniture);
    for (const auto& child : stacked) {
        RemoveFromGrid(child);
        child->Destroy();
    }
    furniture->Destroy();
    if (const auto colliders = cso->GetComp<SpaceLocalColiderDataComponent>()) {
        colliders->RemoveColider(furniture);
    }
    Messenger::Broadcast<float>(MsgType::AssetUnloadEvent, kUnloadDelay);
}

void SpaceFurnitureAbility::FurnitureRemoveWithConfirm(std::string_view objectId,
                                                       const std::function<void(bool)>& complete,
                                                       bool /*showConfirm*/) {
    if (GetFurniture(objectId)) return FurnitureRemove(objectId);
    if (complete) complete(true);
}

// The cube starts at the block's position and is cGridPerCell long on each side. Both lists are
// cleared once, before the loop, because the four grids share them; a grid that the room lacks is
// skipped.
void SpaceFurnitureAbility::GetBlockFurnitures(const Ref<CObject>& blockCso,
                                               std::vector<Ref<CObject>>& listOverlap,
                                               std::vector<Ref<CObject>>& listCross) const {
    listOverlap.clear();
    listCross.clear();
    const Vector3Int min = FastBlock(blockCso).Pos()->Pos();
    const IntBounds cube = IntBounds::At(min, Vector3Int(cGridPerCell));
    const auto grids = cso->GetComp<SpaceGridDataComponent>();
    for (const auto& grid :
         {grids->spaceGrid, grids->spaceYGrid, grids->spaceXGrid, grids->spaceZGrid}) {
        if (!grid) continue;
        grid->GetColliding(cube, listOverlap, listCross);
    }
}

// Inside and crossing elements are merged, since something on a wall lies at the edge of the
// block's cube. The direction and plane tests then drop what stands on the floor or hangs
// elsewhere.
std::vector<Ref<CObject>> SpaceFurnitureAbility::GetWallFurniture(const Ref<CObject>& blockEntity,
                                                                  bool isLeftWall) const {
    if (!blockEntity) return {};
    std::vector<Ref<CObject>> all;
    std::vector<Ref<CObject>> cross;
    GetBlockFurnitures(blockEntity, all, cross);
    all.insert(all.end(), cross.begin(), cross.end());

    const Vector3Int cell = CSOBlockHelper::GetBlockCoords(blockEntity);
    // A left wall has a constant z, the other a constant x. For a block at cell (2, 0, 3) the left
    // wall lies at z = 3 * cGridPerCell and the other at x = 2 * cGridPerCell.
    const int plane = cGridPerCell * (isLeftWall ? cell.z : cell.x);
    const FaceDirection face = isLeftWall ? FaceDirection::FaceZ : FaceDirection::FaceX;
    std::erase_if(all, [&](const Ref<CObject>& element) {
        const auto placement = element->GetComp<SpacePlacementComponent>();
        if (!placement || placement->Direction() != face) return true;
        return (isLeftWall ? placement->Pos().z : placement->Pos().x) != plane;
    });
    return all;
}

// Loops over a list of its own, so the removals can change the grids meanwhile. The wall slot is
// emptied last, after what hung there has gone.
void SpaceFurnitureAbility::RemoveFunitureOnWall(const Ref<CObject>& blockEntity, bool isLeftWall) {
    for (const auto& element : GetWallFurniture(blockEntity, isLeftWall)) {
        if (const auto id = Fast(element).ObjectId()) FurnitureRemove(id->ObjId());
    }
    if (const auto slot = WallSlot(blockEntity, isLeftWall)) slot->SetWall(nullptr);
}

// Finds the wall from the container's own placement: FaceZ means the left wall, the same pairing
// as in GetWallFurniture.
void SpaceFurnitureAbility::BlockRemoveContainer(const Ref<CObject>& container) const {
    const auto placement = container->GetComp<SpacePlacementComponent>();
    if (!placement) return;
    const auto block = Grid().FindPlacementBlock(placement->Pos());
    if (!block) return;
    WallSlot(block, placement->Direction() == FaceDirection::FaceZ)->SetContainer(nullptr);
}

// Tries a quarter turn, then a half turn, then the old placement, and lays the furniture down at
// the first that CheckSpace accepts.
bool SpaceFurnitureAbility::FurnitureRotate(const Ref<CObject>& pEntity,
                                            const FurniturePlacement& oldPlacement) {
    if (!pEntity) return false;
    auto& grid = Grid();

    struct Stacked {
        Ref<CObject> entity;
        FurniturePlacement placement;
    };
    // These saved placements are the starting point of both fallbacks, because the first attempt
    // already moves the stacked entities.
    std::vector<Stacked> stacked;
    for (const auto& child : StackOn(pEntity)) {
        stacked.push_back({child, SpacePlaceableObjHelper::GetSpacePlacement(child)});
    }
    // Off the grid before any check, so that the furniture's old cells do not count against its
    // new ones.
    grid.CollectObject(pEntity);

    // Twice the centre, so that it stays whole; both halves must be alike for a quarter turn to
    // take cells onto cells.
    const Vector3Int size = SpacePlaceableObjHelper::GetSize(pEntity);
    // Position (4, 7) in x and z with a global size of 2 by 3 gives a doubled centre of (10, 17),
    // that is 5 and 8.5.
    Vector3Int center =
        oldPlacement.Position * 2 +
        FurnitureHelper::GetGlobalSize(oldPlacement.Direction, size, oldPlacement.Rotation);
    // In that example the difference is -7, and -7 % 2 is -1, so the test is against 0 and not 1.
    // The even half drops by one, giving (9, 17): both odd, and the centre moves half a cell.
    if ((center.x - center.z) % 2 != 0) {
        (center.x % 2 == 0 ? center.x : center.z) -= 1;
    }

    const auto placement = pEntity->GetComp<SpacePlacementComponent>();
    const auto layDown = [&] {
        grid.LayDownObject(pEntity, placement->GetPlacement());
        return true;
    };

    RotateY90All(pEntity, center);
    if (grid.CheckSpace(pEntity)) return layDown();

    // A half turn covers the same footprint, so the position stays and only the rotation goes two
    // steps on.
    FurniturePlacement halfTurn = oldPlacement;
    halfTurn.Rotation =
        OldFurnitureHelper::NextRotation(OldFurnitureHelper::NextRotation(oldPlacement.Rotation));
    placement->SetPlacement(halfTurn);
    // Each child is first reset, undoing the failed quarter turn, and then makes two quarter turns
    // about the same centre.
    for (const Stacked& child : stacked) {
        child.entity->GetComp<SpacePlacementComponent>()->SetPlacement(child.placement);
        RotateY90All(child.entity, center);
        RotateY90All(child.entity, center);
    }
    if (grid.CheckSpace(pEntity)) return layDown();

    placement->SetPlacement(oldPlacement);
    for (const Stacked& child : stacked) {
        child.entity->GetComp<SpacePlacementComponent>()->SetPlacement(child.placement);
    }
    // Even when the furniture goes back down here the result is false, as it did not turn.
    if (grid.CheckSpace(pEntity)) layDown();
    return false;
}

// The element and its stack share one centre, so their arrangement is kept. This only changes
// placements; the grid is left to the caller, as FurnitureRotate does with its collecting and
// laying down.
void SpaceFurnitureAbility::RotateY90All(const Ref<CObject>& entity, const Vector3Int& center) {
    const auto turn = [&center](const Ref<CObject>& element) {
        const auto placement = element->GetComp<SpacePlacementComponent>();
        FurniturePlacement turned = placement->GetPlacement();
        RotateY(turned, center, SpacePlaceableObjHelper::GetSize(element), IsSurface(element));
        placement->SetPlacement(turned);
    };
    turn(entity);
    for (const auto& child : StackOn(entity)) turn(child);
}

// The same walk as RotateY90All, but with the half turn done in one step.
void SpaceFurnitureAbility::RotateY180All(const Ref<CObject>& entity, const Vector3Int& center) {
    const auto turn = [&center](const Ref<CObject>& element) {
        const auto placement = element->GetComp<SpacePlacementComponent>();
        FurniturePlacement turned = placement->GetPlacement();
        OldFurnitureHelper::RotateY180(turned, center, SpacePlaceableObjHelper::GetSize(element),
                                       IsSurface(element));
        placement->SetPlacement(turned);
    };
    turn(entity);
    for (const auto& child : StackOn(entity)) turn(child);
}

// Changes `placement` in place and touches no entity, so a caller can turn a copy and store it
// afterwards.
void SpaceFurnitureAbility::RotateY(FurniturePlacement& placement, const Vector3Int& center,
                                    const Vector3Int& size, bool isSurface) {
    OldFurnitureHelper::RotateY90(placement, center, size, isSurface);
}

}  // namespace diorama
