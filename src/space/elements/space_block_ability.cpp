/*
 * Keeps the walls, containers and floor of a block in step with its model, and applies the choices
 * a user makes for them by hand. Model changes enter through Update, which handles both wall sides
 * and then the floor; hand-picked assets enter through SetHardFurniture. Both routes end in the
 * block's wall slots, where a side shows either a wall or a container, so placing one kind first
 * clears the other. Container work goes through abilities looked up on the owner, so those methods
 * belong on the room's instance, while IsWallEnable reads the owner itself as a block.
 */
#include "space/elements/space_block_ability.h"

#include "catalog/pavra_schema.pb.h"
#include "space/document/element_components.h"
#include "space/elements/block_builders.h"
#include "space/elements/block_components.h"
#include "space/elements/cso_faster.h"
#include "space/elements/cso_furniture_helper.h"
#include "space/elements/space_container_ability.h"
#include "space/elements/space_furniture_ability.h"

namespace diorama {
void SpaceBlockAbilityComponent::Update(const Ref<CObject>& block,
                                        const Ref<SpaceBlockModel>& model) const {
    if (!block || !model) return;
    UpdateWall(block, model, true);
    UpdateWall(block, model, false);

    const auto slot = FastBlock(block).Floor();
    const auto floor = slot->Floor();
    // A floor in the model with none in the block gives 1 and is built; one in both gives 2 and is
    // updated in place; one in the block alone gives 3 and is removed.
    switch (DiffSubElementData(model->Floor != nullptr, floor != nullptr)) {
        case 1:
            slot->SetFloor(CSO::CreateWithParent<FloorBuilder>(block, "floor", {model->Floor}));
            break;
        case 2: FloorBuilder::SetData(floor, model->Floor); break;
        case 3:
            // The floor is destroyed explicitly and the slot is then cleared, so the slot keeps no
            // reference to a destroyed object.
            floor->Destroy();
            slot->SetFloor(nullptr);
            break;
        default: break;
    }
}

// The model's wall entry decides between three outcomes: nothing on that side, a container, or a
// plain wall. Whichever applies, the other kind is removed first, so a side that changes from wall
// to container does not keep both.
void SpaceBlockAbilityComponent::UpdateWall(const Ref<CObject>& block,
                                            const Ref<SpaceBlockModel>& model, bool isLeft) const {
    const auto slot = WallSlot(block, isLeft);
    const auto wall = isLeft ? model->LeftWall : model->RightWall;
    // A room without containers can hold none.
    const auto containers = cso->GetAbility<SpaceContainerAbility>();
    if (!wall) {
        WallRemove(block, isLeft);
        if (containers) containers->ContainerRemove(block, isLeft);
    } else if (CSOFurnitureHelper::IsContainer(wall->AssetId.value_or(""))) {
        WallRemove(block, isLeft);
        // A container already in the slot is kept and given the new asset; one is built only when
        // the slot has none.
        if (const auto container = slot->Container()) {
            if (containers) containers->Update(container, wall);
        } else if (containers) {
            containers->CreateContainer(block, wall->AssetId.value_or(""), isLeft);
        }
    } else {
        if (containers) containers->ContainerRemove(block, isLeft);
        if (slot->Wall()) {
            WallBuilder::SetData(slot->Wall(), wall, isLeft);
        } else {
            LoadWall(block, wall, isLeft);
        }
    }
}

void SpaceBlockAbilityComponent::CreateWall(const Ref<CObject>& block, const std::string& assetId,
                                            bool isLeft) {
    // A model holding nothing but the asset id lets a hand-picked wall go through the same builder
    // as a loaded one.
    const auto wall = New<SpaceWallModel>();
    wall->AssetId = assetId;
    LoadWall(block, wall, isLeft);
}

void SpaceBlockAbilityComponent::LoadWall(const Ref<CObject>& block,
                                          const Ref<SpaceWallModel>& model, bool isLeft) {
    WallSlot(block, isLeft)
        ->SetWall(CSO::CreateWithParent<WallBuilder>(block, isLeft ? "left wall" : "right wall",
                                                     {model, isLeft}));
}

void SpaceBlockAbilityComponent::WallRemove(const Ref<CObject>& block, bool isLeft) {
    if (const auto slot = WallSlot(block, isLeft); slot && slot->Wall()) slot->SetWall(nullptr);
}

void SpaceBlockAbilityComponent::SetHardFurniture(const Ref<CObject>& block,
                                                  const std::string& assetId) const {
    const auto* info = CSOFurnitureHelper::GetGetPropTypeInfo(assetId);
    // An asset id without type information ends here, before the outline is touched.
    if (!info) return;
    if (info->prop_type() == ::Asset::PropTypeNew_Floor) {
        const auto floor = FastBlock(block).Floor()->Floor();
        // Only an existing floor changes its asset; a block without one does not get a floor this
        // way.
        if (floor) FastFloor(floor).AssetId()->SetAssetId(assetId);
    } else if (info->prop_type() == ::Asset::PropTypeNew_Wall) {
        const auto side = info->wall_type_info().wall_position_type();
        if (side == ::Asset::WallPositionType_LeftWall) SetHardWall(block, assetId, true);
        if (side == ::Asset::WallPositionType_RightWall) SetHardWall(block, assetId, false);
    }
    FastBlock(block).BlockOutline()->SetBlockColorType(EmBlockColorType::enGreen);
}

void SpaceBlockAbilityComponent::SetHardWall(const Ref<CObject>& block, const std::string& assetId,
                                             bool isLeft) const {
    const auto slot = WallSlot(block, isLeft);
    if (const auto& wall = slot->Wall()) {
        const auto asset = FastWall(wall).AssetId();
        if (asset->AssetId() != assetId) {
            asset->SetAssetId(assetId);
        } else if (!isLeft) {
            // Picking the right wall's own asset again takes the wall away; the left one stays.
            slot->SetWall(nullptr);
        }
        return;
    }
    // With no wall in the slot, a container may still hold the side. It is removed as furniture,
    // by its object id, and the slot is emptied before the new wall is built.
    if (const auto container = slot->Container()) {
        if (const auto furniture = cso->GetAbility<SpaceFurnitureAbility>()) {
            furniture->FurnitureRemove(FastFurniture(container).ObjectId()->ObjId());
        }
        slot->SetContainer(nullptr);
    }
    CreateWall(block, assetId, isLeft);
}

void SpaceBlockAbilityComponent::FullApply(const Ref<CObject>& source) const {
    const auto kind = Fast(source).WallType();
    if (!kind) return;
    const auto& assetId = Fast(source).AssetId()->AssetId();
    const auto color = Fast(source).ColorParam()->ColorParam();
    // The collection spans the whole room, so parts whose parent is not a block are skipped, as
    // are parts whose wallType differs from the source's.
    for (const auto& part : cso->GetCollection<WallTypeComponent>()->ObjectList()) {
        const auto block = part->Parent();
        if (!block || !block->HasComp<BlockComponent>() ||
            Fast(part).WallType()->wallType != kind->wallType) {
            continue;
        }
        Fast(part).AssetId()->SetAssetId(assetId);
        Fast(part).ColorParam()->SetColorParam(color);
    }
}

bool SpaceBlockAbilityComponent::IsWallEnable(bool isLeft) const {
    const auto slot = WallSlot(cso, isLeft);
    // The null test on the slot is what gives false when the owner has no such wall slot.
    return slot && slot->IsWallEnable();
}

}  // namespace diorama
