/*
 * Draws the editing aids of a room: grid lines on the walls or floors of its blocks, and a quad
 * under the element being dragged. A drag step enters through ShowPlace, which refreshes the
 * lines, asks the entity's SpaceGridAbility about the placement and hands the verdict to
 * ShowShader. The grid view and the block collection are set at start and shared by these methods,
 * so nothing can be shown earlier, while HidePlace may be called before that.
 */
#include "space/grid/views/space_grid_view_ability.h"

#include "space/elements/block_components.h"
#include "space/elements/block_helper.h"
#include "space/elements/container_setting_info.h"
#include "space/elements/cso_faster.h"
#include "space/elements/furniture_relation.h"
#include "space/elements/prop_conf_component.h"
#include "space/grid/placeable_obj_helper.h"
#include "space/grid/space_grid_ability.h"

namespace diorama {

using SpacePlaceableObjHelper::GetSpacePlacement;

void SpaceGridViewAbility::OnStart() {
    gridView_ = New<GridViewManager>(cso->Transform());
    blocks_ = cso->GetCollection<BlockComponent>();
}

void SpaceGridViewAbility::ShowGrid(FaceDirection direction) {
    const bool floor = direction == FaceDirection::FaceY;
    ScratchVector<GridShowData> shown;
    // A block with no wall on the wanted side still gets an entry, with that flag false. FaceX and
    // FaceZ give the same result, since only FaceY is told apart.
    for (const auto& block : blocks_->ObjectList()) {
        shown.push_back({.showLeft = !floor && HasWallFacing(block, FaceDirection::FaceZ),
                         .showRight = !floor && HasWallFacing(block, FaceDirection::FaceX),
                         .showFloor = floor,
                         .v3IntPos = CSOBlockHelper::GetBlockCoords(block)});
    }
    gridView_->ShowGrid(shown);
}

void SpaceGridViewAbility::ShowPlace(const Ref<CObject>& obj, const FurniturePlacement& placement) {
    ShowGrid(placement.Direction);
    const auto grid = cso->GetAbility<SpaceGridAbility>();
    // The quad of the previous step would otherwise stay where it was last drawn.
    if (grid->CheckPlacementInRoomSpace(obj, placement) == OverlapType::Allout) {
        return gridView_->HideShader();
    }
    ShowShader(obj, placement,
               obj->HasComp<ContainerSettingInfoComponent>()
                   ? grid->CheckContainerSpace(obj, placement)
                   : grid->CheckSpace(obj, placement));
}

void SpaceGridViewAbility::HidePlace() {
    if (!gridView_) return;
    gridView_->HideAllGrid();
    gridView_->HideShader();
}

void SpaceGridViewAbility::ShowShader(const Ref<CObject>& obj, const FurniturePlacement& placement,
                                      bool isValid) {
    // The position comes from the element and only the direction and rotation from the argument,
    // so an element not yet given the placement would have its quad drawn at the old spot.
    const FurniturePlacement own = GetSpacePlacement(obj);
    Vector3Int lowest = own.Position;
    for (const auto& child : StackOn(obj)) {
        const auto conf = child->GetComp<PropConfComponent>();
        const Vector3Int extension = conf ? conf->GetAllSize().BoundPosition() : Vector3Int(0);
        // The minimum is taken per axis, so the result may combine coordinates of several
        // children. A child without a prop configuration counts with its bare position.
        lowest = glm::min(lowest, GetSpacePlacement(child).Position + extension);
    }

    // The stack shifts the quad within its face, never off it.
    const Vector3Int normal = NormalOf(own.Direction);
    // With normal (0,1,0), own position (4,2,4) and lowest (3,1,4), the offset (-1,-1,0) is
    // multiplied by (1,0,1) and the anchor becomes (3,2,4). A zero normal would mask nothing, so
    // the stack is ignored then.
    Vector3Int anchor = own.Position;
    if (normal != Vector3Int(0)) anchor += (lowest - own.Position) * (1 - normal);

    const Vector3Int size = OldFurnitureHelper::GetGlobalSize(obj);
    const TransformData center = OldFurnitureHelper::GetCenterPosition(
        size, anchor, placement.Direction, placement.Rotation, false);
    gridView_->ShowShader(placement.Direction, center.position, size, isValid);
}

FaceDirection SpaceGridViewAbility::GetEntityUseDir(const Ref<CObject>& furniture) {
    const FurniturePlacement placement = GetSpacePlacement(furniture);
    const auto conf = FastFurniture(furniture).PropConf();
    const auto relation = FastFurniture(furniture).FurnitureRelationComponet();
    // A cube at y 1 without a parent gives FaceX, which ShowGrid takes as all walls; at y 0 it
    // keeps its own direction. A missing relation component counts as having no parent.
    const bool floatingCube =
        conf && conf->IsCube() && placement.Position.y >= 1 && !(relation && relation->Parent());
    return floatingCube ? FaceDirection::FaceX : placement.Direction;
}

}  // namespace diorama
