/*
 * Manages the containers that take the place of walls in a room. A new container goes through
 * CreateContainerWithConfirm, which picks an outer wall by three ever looser searches, clears the
 * wall and hands over to CreateContainer to build, place and record it. The searches share
 * FindWall, which walks the room's blocks, and CheckIsEdgeWall, which compares block positions.
 * Removal and the check for hanging furniture are delegated to the room's furniture ability, which
 * must exist by the time they are needed.
 */
#include "space/elements/space_container_ability.h"

#include "catalog/pavra_schema.pb.h"
#include "entity/cso.h"
#include "services/assets/service_asset_mgr.h"
#include "services/root/host_abilities.h"
#include "services/root/my_app.h"
#include "space/document/element_components.h"
#include "space/document/kind_markers.h"
#include "space/document/space_contexts.h"
#include "space/elements/block_components.h"
#include "space/elements/container_components.h"
#include "space/elements/container_helper.h"
#include "space/elements/cso_faster.h"
#include "space/elements/cso_furniture_helper.h"
#include "space/elements/interact_container_builder.h"
#include "space/elements/space_furniture_ability.h"

namespace diorama {

SpaceFurnitureAbility& SpaceContainerAbility::Furniture() const {
    const auto furniture = cso->GetAbility<SpaceFurnitureAbility>();
    // Throwing here lets the callers use the result without a null test of their own.
    if (!furniture) throw Error("{} has no furniture ability", cso->Name());
    return *furniture;
}

// Works on the elements that the room already has and ignores the model, so it must run after the
// containers have been built.
void SpaceContainerAbility::LoadContainer(const Ref<SpaceMetaModel>& /*metaModel*/) const {
    for (const auto& element : cso->GetCollection<SpaceCSOTypeComponent>()->ObjectList()) {
        if (Fast(element).SpaceCSOType()->CSOType() != CSOType::Container) continue;
        const auto type = element->GetComp<ContainerTypeDataComponent>();
        // A container without type data, or of another type, is passed over.
        if (type && type->Value() == ::Asset::ContainerWallType_PhotoWall) {
            ContainerHelper::LoadContainerContent(ContainerHelper::SpaceIdOf(element), element);
        }
    }
}

Ref<CObject> SpaceContainerAbility::CreateContainer(const Ref<CObject>& blockCso,
                                                    const std::string& assetId, bool isLeft) const {
    const auto model = New<SpaceFurnitureModel>();
    model->AssetId = assetId;
    const auto* typeInfo = CSOFurnitureHelper::GetGetPropTypeInfo(assetId);
    const ::Asset::WallTypeInfo* wallType = typeInfo ? &typeInfo->wall_type_info() : nullptr;
    // The container becomes a child of the room, not of the block; the link to the block is made
    // by the slot and by the index and side stored below.
    const auto container = CSO::CreateWithParent<InteractContainerBuilder>(
        cso, "", {model, ContainerHelper::WallTypeArg(wallType)});

    ContainerHelper::SetContainerPlacement(container, FastBlock(blockCso).Pos()->Pos(), isLeft);
    WallSlot(blockCso, isLeft)->SetContainer(container);
    // The side is stored as 1 for left and 2 for right, so the right wall of block 7 is recorded
    // as 7 and 2.
    container->GetComp<SpaceCSOContainerComponent>()->SetValue(FastBlock(blockCso).Index()->index(),
                                                               isLeft ? 1 : 2);
    return container;
}

bool SpaceContainerAbility::HasWallFurniture(const Ref<CObject>& block, bool isLeft) const {
    return !Furniture().GetWallFurniture(block, isLeft).empty();
}

template <class Test>
SpaceContainerAbility::WallChoice SpaceContainerAbility::FindWall(Test passes) const {
    // Blocks are tried in collection order, the left wall before the right, and the first wall
    // that passes wins. When none does, the returned block is null, and callers must test for
    // that.
    for (const auto& block : cso->GetCollection<BlockComponent>()->ObjectList()) {
        for (const bool isLeft : {true, false}) {
            if (passes(block, isLeft)) return {block, isLeft};
        }
    }
    return {};
}

SpaceContainerAbility::WallChoice SpaceContainerAbility::FindEmptyWallBlock() const {
    return FindWall([this](const Ref<CObject>& block, bool isLeft) {
        const auto slot = WallSlot(block, isLeft);
        // The slot tests come first because CheckIsEdgeWall walks all the blocks again; walls that
        // are already taken never cost that walk.
        return !slot->Wall() && !slot->Container() && CheckIsEdgeWall(block, isLeft) &&
               !HasWallFurniture(block, isLeft);
    });
}

SpaceContainerAbility::WallChoice SpaceContainerAbility::FindNoFurnitureWall() const {
    return FindWall([this](const Ref<CObject>& block, bool isLeft) {
        return !WallSlot(block, isLeft)->Container() && CheckIsEdgeWall(block, isLeft) &&
               !HasWallFurniture(block, isLeft);
    });
}

SpaceContainerAbility::WallChoice SpaceContainerAbility::FindNoUsedWallBlock() const {
    return FindWall([this](const Ref<CObject>& block, bool isLeft) {
        return CheckIsEdgeWall(block, isLeft) && !WallSlot(block, isLeft)->Container();
    });
}

bool SpaceContainerAbility::CheckIsEdgeWall(const Ref<CObject>& blockCso, bool isLeft) const {
    const Vector3Int& own = FastBlock(blockCso).Pos()->Pos();
    for (const auto& block : cso->GetCollection<BlockComponent>()->ObjectList()) {
        const Vector3Int& other = FastBlock(block).Pos()->Pos();
        // Behind a left wall means one cell lower in z at the same x; behind a right wall, one
        // cell lower in x at the same z. With own.z at 2 * cGridPerCell and other.z at
        // cGridPerCell, 1 + 1 equals 2, so that left wall is an inner one if x matches too. The
        // block itself never counts, since its cell plus one differs from its own cell.
        const bool behind =
            isLeft ? other.z / cGridPerCell + 1 == own.z / cGridPerCell && other.x == own.x
                   : other.x / cGridPerCell + 1 == own.x / cGridPerCell && other.z == own.z;
        if (behind) return false;
    }
    return true;
}

bool SpaceContainerAbility::CreateContainerWithConfirm(const std::string& assetId) const {
    // The strictest search runs first: a bare side is preferred to one with a wall, and a side
    // with furniture is the last resort.
    WallChoice choice = FindEmptyWallBlock();
    if (!choice.block) choice = FindNoFurnitureWall();
    if (!choice.block) choice = FindNoUsedWallBlock();
    if (!choice.block) {
        if (const auto toast = MyApp::GetAbility<ToastAbility>()) {
            toast->ShowNAToast("适合放置的空间不足");
        }
        return false;
    }
    // Only the third search can yield a wall with furniture, as the first two rule it out. Such a
    // wall is left alone, and the caller gets false without a toast.
    if (HasWallFurniture(choice.block, choice.isLeft)) return false;

    const auto slot = WallSlot(choice.block, choice.isLeft);
    slot->SetWall(nullptr);  // Destroys the wall that stood there.
    Furniture().RemoveFunitureOnWall(choice.block, choice.isLeft);
    CreateContainer(choice.block, assetId, choice.isLeft);
    return true;
}

void SpaceContainerAbility::ContainerRemove(const Ref<CObject>& blockCso, bool isLeft) const {
    const auto container = WallSlot(blockCso, isLeft)->Container();
    // Leaving before Furniture() is called means that a room without that ability throws only if
    // there is a container to remove.
    if (!container) return;
    Furniture().FurnitureRemove(FastFurniture(container).ObjectId()->ObjId());
}

void SpaceContainerAbility::Update(const Ref<CObject>& container,
                                   const Ref<SpaceWallModel>& containerInfo) const {
    if (containerInfo) {
        // A wall model without an asset id sets the empty id; a null model leaves the container as
        // it is.
        FastFurniture(container).AssetId()->SetAssetId(containerInfo->AssetId.value_or(""));
    }
}

void SpaceContainerAbility::SetContainerPlacement(const Ref<CObject>& container, int blockIndex,
                                                  bool isLeft, const Vector3Int& size) const {
    for (const auto& block : cso->GetCollection<BlockComponent>()->ObjectList()) {
        if (FastBlock(block).Index()->index() != blockIndex) continue;
        ContainerHelper::SetContainerPlacement(container, FastBlock(block).Pos()->Pos(), isLeft,
                                               size);
        // The first block with the index settles the placement, and later blocks are not looked
        // at.
        return;
    }
}

void ContainerPhotoAndTextAbility::LoadContent() const {
    // Here the owner is the container itself, so the space id is looked up from it.
    ContainerHelper::LoadContainerContent(ContainerHelper::SpaceIdOf(cso), cso);
}

}  // namespace diorama
