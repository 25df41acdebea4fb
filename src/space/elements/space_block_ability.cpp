#include "space/elements/space_block_ability.h"

#include "catalog/pavra_schema.pb.h"
#include "space/document/element_components.h"
#include "space/elements/block_builders.h"
#include "space/elements/block_components.h"
#include "space/elements/cso_furniture_helper.h"
#include "space/elements/shell_hooks.h"
#include "space/elements/space_furniture_ability.h"

namespace diorama {
namespace {

void RemoveContainer(const Ref<CObject>& block, bool isLeft) {
    if (const auto& remove = ShellHooks::Get().ContainerRemove) remove(block, isLeft);
}

}  // namespace

void SpaceBlockAbilityComponent::Update(const Ref<CObject>& block,
                                        const Ref<SpaceBlockModel>& model) const {
    if (!block || !model) return;
    UpdateWall(block, model, true);
    UpdateWall(block, model, false);

    const auto slot = block->GetComp<FloorComponent>();
    const auto floor = slot->Floor();
    switch (DiffSubElementData(model->Floor != nullptr, floor != nullptr)) {
        case 1:
            slot->SetFloor(CSO::CreateWithParent<FloorBuilder>(block, "floor", {model->Floor}));
            break;
        case 2: FloorBuilder::SetData(floor, model->Floor); break;
        case 3:
            floor->Destroy();
            slot->SetFloor(nullptr);
            break;
        default: break;
    }
}

void SpaceBlockAbilityComponent::UpdateWall(const Ref<CObject>& block,
                                            const Ref<SpaceBlockModel>& model, bool isLeft) const {
    const auto slot = WallSlot(block, isLeft);
    const auto wall = isLeft ? model->LeftWall : model->RightWall;
    const auto& hooks = ShellHooks::Get();
    if (!wall) {
        WallRemove(block, isLeft);
        RemoveContainer(block, isLeft);
    } else if (CSOFurnitureHelper::IsContainer(wall->AssetId.value_or(""))) {
        WallRemove(block, isLeft);
        if (const auto container = slot->Container()) {
            if (hooks.UpdateContainer) hooks.UpdateContainer(container, wall);
        } else if (hooks.CreateContainer) {
            hooks.CreateContainer(block, wall->AssetId.value_or(""), isLeft);
        }
    } else {
        RemoveContainer(block, isLeft);
        if (slot->Wall()) {
            WallBuilder::SetData(slot->Wall(), wall, isLeft);
        } else {
            LoadWall(block, wall, isLeft);
        }
    }
}

void SpaceBlockAbilityComponent::CreateWall(const Ref<CObject>& block, const std::string& assetId,
                                            bool isLeft) {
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
    if (!info) return;
    if (info->prop_type() == ::Asset::PropTypeNew_Floor) {
        const auto floor = block->GetComp<FloorComponent>()->Floor();
        if (floor) floor->GetComp<AssetIdComponent>()->SetAssetId(assetId);
    } else if (info->prop_type() == ::Asset::PropTypeNew_Wall) {
        const auto side = info->wall_type_info().wall_position_type();
        if (side == ::Asset::WallPositionType_LeftWall) SetHardWall(block, assetId, true);
        if (side == ::Asset::WallPositionType_RightWall) SetHardWall(block, assetId, false);
    }
    block->GetComp<BlockOutlineComponent>()->SetBlockColorType(EmBlockColorType::enGreen);
}

void SpaceBlockAbilityComponent::SetHardWall(const Ref<CObject>& block, const std::string& assetId,
                                             bool isLeft) const {
    const auto slot = WallSlot(block, isLeft);
    if (const auto& wall = slot->Wall()) {
        const auto asset = wall->GetComp<AssetIdComponent>();
        if (asset->AssetId() != assetId) {
            asset->SetAssetId(assetId);
        } else if (!isLeft) {
            // Picking the right wall's own asset again takes the wall away; the left one stays.
            slot->SetWall(nullptr);
        }
        return;
    }
    if (const auto container = slot->Container()) {
        if (const auto furniture = cso->GetAbility<SpaceFurnitureAbility>()) {
            furniture->FurnitureRemove(container->GetComp<ObjectIdComponent>()->ObjId());
        }
        slot->SetContainer(nullptr);
    }
    CreateWall(block, assetId, isLeft);
}

void SpaceBlockAbilityComponent::FullApply(const Ref<CObject>& source) const {
    const auto kind = source->GetComp<WallTypeComponent>();
    if (!kind) return;
    const auto& assetId = source->GetComp<AssetIdComponent>()->AssetId();
    const auto color = source->GetComp<ColorParamComponent>()->ColorParam();
    for (const auto& part : cso->GetCollection<WallTypeComponent>()->ObjectList()) {
        const auto block = part->Parent();
        if (!block || !block->HasComp<BlockComponent>() ||
            part->GetComp<WallTypeComponent>()->wallType != kind->wallType) {
            continue;
        }
        part->GetComp<AssetIdComponent>()->SetAssetId(assetId);
        part->GetComp<ColorParamComponent>()->SetColorParam(color);
    }
}

bool SpaceBlockAbilityComponent::IsWallEnable(bool isLeft) const {
    const auto slot = WallSlot(cso, isLeft);
    return slot && slot->IsWallEnable();
}

}  // namespace diorama
