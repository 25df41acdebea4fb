/*
 * Keeps a room's four grids in step with its blocks, and puts elements into them or takes them
 * out. Block notices bring blockCells_ up to date, rebuild the grids' cells if need be and then
 * write the walls, in that order, because a wall is written only to a cell that exists. GetSpace
 * picks the grid for an element: one of three for flat elements, else the room grid. The placement
 * checks read the room grid and the blocks.
 */
#include "space/grid/space_grid_ability.h"

#include "base/snapshot.h"
#include "catalog/pavra_schema.pb.h"
#include "space/document/element_components.h"
#include "space/document/kind_markers.h"
#include "space/document/space_evt.h"
#include "space/document/space_helper.h"
#include "space/elements/avatar_interact_component.h"
#include "space/elements/block_components.h"
#include "space/elements/block_helper.h"
#include "space/elements/furniture_relation.h"
#include "space/elements/prop_conf_component.h"
#include "space/grid/placeable_obj_helper.h"

namespace diorama {
namespace {

using enum FaceDirection;
using FurnitureHelper::Test;
using namespace SpacePlaceableObjHelper;

// GetWallFoundation and RayTestAbilityComponet::RayWall test only whether a cell's wall is empty,
// so the text itself does not matter to them.
constexpr char kWallMarker[] = "wall";

/// The container on the wall that an element of that direction hangs against.
Ref<CObject> ContainerFacing(const Ref<CObject>& block, FaceDirection direction) {
    const auto wall = WallFacing(block, direction);
    return wall ? wall->Container() : nullptr;
}

/// The cell of each block, in the blocks' order.
void CellsOf(const EntityList& blocks, std::vector<Vector3Int>& cells) {
    // The index is the link: cells[i] belongs to blocks[i], and OnBlockNotice and WriteWalls rely
    // on it.
    cells.clear();
    for (const auto& block : blocks) cells.push_back(CSOBlockHelper::GetBlockCoords(block));
}

}  // namespace

// Handlers may add or take blocks during the notice. The grids must be in order before this is
// called, and a block list taken earlier may be stale after it.
void SpaceGridDataComponent::SetDirty() {
    ForceDirty();
    ForceDirtyNotice();
}

const std::vector<Ref<CObject>>& SpaceLocalColiderDataComponent::Coliders() {
    // Objects destroyed without being collected drop out here, on the next read, and that does not
    // mark the component dirty.
    std::erase_if(coliders_, [](const Ref<CObject>& each) { return each->Destroyed(); });
    return coliders_;
}

void SpaceLocalColiderDataComponent::AddColider(const Ref<CObject>& obj) {
    if (std::ranges::count(Coliders(), obj) > 0) return;
    coliders_.push_back(obj);
    ForceDirty();
}

void SpaceLocalColiderDataComponent::RemoveColider(const Ref<CObject>& obj) {
    if (std::erase(coliders_, obj) > 0) ForceDirty();
}

void SpaceGridAbility::OnAdd() {
    blocks_ = cso->GetCollection<BlockComponent, PosComponent>();
}

void SpaceGridAbility::OnStart() {
    AddEvt(CSOSpaceEvt::blocksLoaded);
    data_ = cso->GetOrAddComp<SpaceGridDataComponent>();
    // The handlers below write to the grids through data_, so both must exist before the first
    // subscription.
    InitSpaceGrid();

    const auto update = [this](const auto&...) { UpdateBlockGrid(); };
    const auto moved = [this](const Ref<CObject>& block, const auto&...) { OnBlockNotice(block); };
    subscriptions_.push_back(blocks_->OnAdd.Connect({this, moved}));
    // A removal leaves blockCells_ longer than the block list, a case for which OnBlockNotice has
    // no short way, so it gets the full update.
    subscriptions_.push_back(blocks_->OnRemove.Connect({this, update}));
    subscriptions_.push_back(blocks_->OnDirty.Connect({this, moved}));
}

void SpaceGridAbility::OnBlockNotice(const Ref<CObject>& block) {
    // What a full update would do, at the cost of one block: the cells are those of the last
    // update with this block's own again, and the grids are made anew only when that changes
    // which cells they have. A room loads and announces its blocks one by one, and a full update
    // for each would cost it the square of their number.
    const EntityList blocks = blocks_->ObjectList();
    // One cell is missing and it is this block's. With 5 cells and 6 blocks it is appended; with 5
    // and 7 another block has come in too, and the full update at the end takes over.
    if (blockCells_.size() + 1 == blocks.size() && blocks[std::ssize(blocks) - 1] == block) {
        blockCells_.push_back(CSOBlockHelper::GetBlockCoords(block));
        if (ChangesCells(blockCells_.back())) RebuildCells();
    } else if (const auto at = std::ranges::find(blocks, block);
               blockCells_.size() == blocks.size() && at != blocks.end()) {
        // A reference, so that the exchange stores the new cell in the list before RebuildCells
        // reads it.
        Vector3Int& cell = blockCells_[at - blocks.begin()];
        const Vector3Int was = std::exchange(cell, CSOBlockHelper::GetBlockCoords(block));
        if (cell != was) RebuildCells();
    } else {
        return UpdateBlockGrid();
    }
    // Runs even when no cell changed, since the block's walls may have.
    WriteWalls();
}

bool SpaceGridAbility::ChangesCells(const Vector3Int& cell) const {
    // Nothing changes for a cell at or beyond kMaxCells on some axis, nor for one that another
    // block has already brought.
    const auto kept = glm::all(glm::lessThan(cell, CSOSpaceGrid::kMaxCells));
    return kept && !RoomGrid().GetCell(cell);
}

void SpaceGridAbility::RebuildCells() {
    // The four grids get the same list, so that they agree on the cells. Walls are left to the
    // caller.
    for (const auto& grid : AllGrids()) grid->UpdateSpaceGrid(blockCells_);
    data_->SetDirty();
}

void SpaceGridAbility::WriteWalls() {
    // The grids' notice may have added or taken blocks.
    const EntityList blocks = blocks_->ObjectList();
    if (blocks.size() != blockCells_.size()) CellsOf(blocks, blockCells_);
    // A cell has the walls of the last block on it. Walked from the last, each cell of the grids is
    // written once, so a room of many blocks asks for the walls of only as many as it has cells,
    // and never for those of blocks beyond the grids' reach.
    ScratchVector<Vector3Int> written;
    // The index is signed and counts down to 0; with no blocks the loop does not run. If blocks 1
    // and 4 share a cell, 4 comes first and 1 is skipped.
    for (auto index = std::ssize(blockCells_); index-- > 0;) {
        const Vector3Int& cell = blockCells_[index];
        if (!RoomGrid().GetCell(cell) || std::ranges::count(written, cell) > 0) continue;
        written.push_back(cell);
        const char* left = HasWallFacing(blocks[index], FaceZ) ? kWallMarker : "";
        const char* right = HasWallFacing(blocks[index], FaceX) ? kWallMarker : "";
        for (const auto& grid : AllGrids()) {
            grid->AddLeftWall(cell, left);
            grid->AddRightWall(cell, right);
        }
    }
}

void SpaceGridAbility::OnReceiveEvt(int evtId, const Args&) {
    if (evtId == CSOSpaceEvt::blocksLoaded) UpdateBlockGrid();
}

std::array<Ref<CSOSpaceGrid>, 4> SpaceGridAbility::AllGrids() const {
    return {data_->spaceGrid, data_->spaceYGrid, data_->spaceXGrid, data_->spaceZGrid};
}

void SpaceGridAbility::InitSpaceGrid() {
    blockCells_.clear();  // So that the next notice takes every block's cell again.
    const std::array origin{Vector3Int(0)};
    // A new grid starts with the origin's cell and none of the elements laid before;
    // RefreshSpaceGrid puts those back.
    data_->spaceGrid = New<CSOSpaceGrid>(origin, SpaceGridType::roomGrid);
    data_->spaceYGrid = New<CSOSpaceGrid>(origin, SpaceGridType::yGrid);
    data_->spaceXGrid = New<CSOSpaceGrid>(origin, SpaceGridType::xGrid);
    data_->spaceZGrid = New<CSOSpaceGrid>(origin, SpaceGridType::zGrid);
    data_->SetDirty();
}

void SpaceGridAbility::ClearGrid() {
    // No notice is given. Until InitSpaceGrid runs again GetSpace yields null, so nothing may be
    // laid or collected.
    data_->spaceGrid = data_->spaceYGrid = data_->spaceXGrid = data_->spaceZGrid = nullptr;
}

void SpaceGridAbility::UpdateSpaceGrid() {
    CellsOf(blocks_->ObjectList(), blockCells_);
    RebuildCells();
}

void SpaceGridAbility::RefreshCellWallData() {
    CellsOf(blocks_->ObjectList(), blockCells_);
    WriteWalls();
}

void SpaceGridAbility::UpdateBlockGrid() {
    UpdateSpaceGrid();
    // This collects the cells a second time. The notice in UpdateSpaceGrid may have moved blocks
    // while their number stayed the same, which WriteWalls alone would not see.
    RefreshCellWallData();
}

void SpaceGridAbility::RefreshSpaceGrid() {
    InitSpaceGrid();
    UpdateBlockGrid();
    // The blocks' cells must be in place before the elements go in. They are added straight to the
    // grids, which leaves wall containers and event coliders as they are.
    for (const auto& placed :
         {cso->GetCollection<ObjectIdComponent, SpacePlacementComponent, SizeComponent>(),
          cso->GetCollection<AvatarUserIdComponent>()}) {
        for (const auto& obj : placed->ObjectList()) GetSpace(obj)->Add(obj);
    }
}

void SpaceGridAbility::AddLaidFurniture(const Ref<CObject>& furniture) const {
    // Null is ignored. Furniture that the grid refuses is logged, not thrown, and keeps its
    // placement.
    if (!furniture || GetSpace(furniture)->Add(furniture)) return;
    const auto objectId = furniture->GetComp<ObjectIdComponent>();
    const auto assetId = furniture->GetComp<AssetIdComponent>();
    const auto spaceId = cso->GetComp<SpaceIdDataComponent>();
    Log::Warning(
        "The furniture {} ({}) does not fit room {} where it was laid: it stands there "
        "off the room's grid",
        objectId ? objectId->ObjId() : std::string_view("?"),
        assetId ? assetId->AssetId() : std::string_view("?"),
        spaceId ? spaceId->SpaceId() : cso->Name());
}

const Ref<CSOSpaceGrid>& SpaceGridAbility::GetSpace(const Ref<CObject>& obj) const {
    return GetSpace(GetCSOPlacement(obj), GetSize(obj));
}

const Ref<CSOSpaceGrid>& SpaceGridAbility::GetSpace(const FurniturePlacement& placement,
                                                    const Vector3Int& size) const {
    // The bounds as placed are used, because direction and rotation decide along which axis a flat
    // element is thin.
    return GetSpace(BoundsAt(placement, size).sizeInt(), placement.Direction);
}

const Ref<CSOSpaceGrid>& SpaceGridAbility::GetSpace(const Vector3Int& size,
                                                    FaceDirection direction) const {
    // None accepts any face, and the first zero axis then wins in the order y, x, z. A size of (4,
    // 0, 4) with FaceY goes to the y grid, but with FaceX to the room grid. The reference is to a
    // field of data_, whose content InitSpaceGrid and ClearGrid replace.
    const auto may = [&](FaceDirection face) { return direction == face || direction == None; };
    if (size.y == 0 && may(FaceY)) return data_->spaceYGrid;
    if (size.x == 0 && may(FaceX)) return data_->spaceXGrid;
    if (size.z == 0 && may(FaceZ)) return data_->spaceZGrid;
    return data_->spaceGrid;
}

PlacementGrid& SpaceGridAbility::GridFor(const Vector3Int& size, FaceDirection direction) const {
    return *GetSpace(size, direction);
}

void SpaceGridAbility::LayDownObject(const Ref<CObject>& obj) {
    const auto placement = obj->GetComp<SpacePlacementComponent>();
    if (placement && !IsSeatedAvatar(obj)) LayDownObject(obj, placement->GetPlacement());
}

void SpaceGridAbility::LayDownObject(const Ref<CObject>& obj, const FurniturePlacement& placement) {
    if (obj->HasComp<SpaceCSOContainerComponent>()) LayDownContainer(obj);
    // GetSpace and the component lookup below read the placement from the element, so it must be
    // stored first.
    SetObjectPlacement(obj, placement);
    if (obj->GetComp<SpacePlacementComponent>()->IsEventColider()) {
        cso->GetOrAddComp<SpaceLocalColiderDataComponent>()->AddColider(obj);
    }
    GetSpace(obj)->Add(obj);
    LayDownStack(obj);
}

void SpaceGridAbility::LayDownContainer(const Ref<CObject>& container) const {
    const FurniturePlacement placement = GetCSOPlacement(container);
    const auto block = FindPlacementBlock(placement.Position);
    if (!block) return;
    // Any direction but FaceZ is taken to mean the X wall. Without a block or a wall there,
    // nothing is recorded.
    const auto wall = WallFacing(block, placement.Direction == FaceZ ? FaceZ : FaceX);
    if (wall) wall->SetContainer(container);
}

void SpaceGridAbility::CollectObject(const Ref<CObject>& obj) {
    const auto placement = obj->GetComp<SpacePlacementComponent>();
    if (!placement) return;
    if (placement->IsEventColider()) {
        cso->GetOrAddComp<SpaceLocalColiderDataComponent>()->RemoveColider(obj);
    }
    // GetSpace goes by the element's present placement, so collect it before that is changed.
    // Afterwards another grid might be asked, and the old one would keep the entry.
    GetSpace(obj)->Remove(obj);
    CollectChilds(obj);
}

void SpaceGridAbility::UpdateFurnitureRelation(const Ref<CObject>& obj) {
    if (obj && obj->HasComp<SpacePlacementComponent>()) Link(obj, SupporterOf(obj));
}

bool SpaceGridAbility::CheckEventColision(const IntBounds& bounds) const {
    return RoomGrid().CheckEventColision(bounds);
}

bool SpaceGridAbility::FacesMatch(int faces, FaceDirection direction) const {
    // The directions are used as bits, so each face must keep a bit of its own.
    return (faces & static_cast<int>(direction)) != 0;
}

Ref<CObject> SpaceGridAbility::FindParent(const FurniturePlacement& placement,
                                          const IntBounds& probe, bool isNote) const {
    const Vector3Int size = probe.sizeInt();
    for (const Vector2Int& steps : {Vector2Int(0, 0), {1, 0}, {1, 1}, {2, 2}}) {
        // For a probe of 1 by 1 the points lie at min plus (0, 0), (1, 0), (1, 1) and (2, 2) in x
        // and z, at the height of min. The first target to pass CheckTarget wins, so the order
        // matters.
        const Vector3Int point = probe.min + Vector3Int(steps.x * size.x, 0, steps.y * size.z);
        const auto target = RoomGrid().GetColliding(point);
        if (CheckTarget(target, placement, isNote)) return target;
    }
    return nullptr;
}

OverlapType SpaceGridAbility::CheckPlacementInRoomSpace(const Ref<CObject>& obj,
                                                        const FurniturePlacement& placement) const {
    return CheckPlacementInRoomSpace(GetSize(obj), placement);
}

OverlapType SpaceGridAbility::CheckPlacementInRoomSpace(const Vector3Int& size,
                                                        const FurniturePlacement& placement) const {
    // The room grid is asked whatever the size, even for a flat element that GetSpace would assign
    // to another grid.
    return RoomGrid().OverlapDetail(BoundsAt(placement, size));
}

SpaceGridAbility::Verdict SpaceGridAbility::CheckMember(const Ref<CObject>& member,
                                                        const FurniturePlacement& placement) const {
    // Only notes may go on a wall that holds a container.
    if (Test(StackTypeOf(member), StackType::IsNote)) return Verdict::Open;
    const auto block = FindPlacementBlock(placement.Position);
    if (!block) return Verdict::Valid;
    return ContainerFacing(block, placement.Direction) ? Verdict::Invalid : Verdict::Open;
}

bool SpaceGridAbility::HasOtherFoundation(const Vector3Int& globalSize,
                                          const FurniturePlacement& placement,
                                          StackType stackType) const {
    const bool isCube = Test(stackType, StackType::IsCube);
    const Vector3Int& at = placement.Position;
    // A cube off the floor may lean on the planes at x 0 or z 0 without a wall: (0, 3, 5) passes,
    // while (0, 0, 5) goes on to the wall test.
    if (isCube && at.y != 0 && (at.x == 0 || at.z == 0)) return true;
    return GetWallFoundation(globalSize, placement, isCube);
}

bool SpaceGridAbility::GetWallFoundation(const Vector3Int& globalSize,
                                         const FurniturePlacement& placement, bool isCube) const {
    const IntBounds box = IntBounds::At(placement.Position, globalSize);
    if (!RoomGrid().Area().Encapsulates(box)) return false;

    const auto hasWall = [&](int x, int z, std::string CellData::* wall) {
        // The shift rounds down below zero too: -1 names cell -1, where a division would give 0.
        // Walls are looked up on the cells at height 0.
        const CellData* cell = RoomGrid().GetCell({x >> cGPCBits, 0, z >> cGPCBits});
        return cell && !(cell->*wall).empty();
    };
    const auto [x, z] = std::pair(box.min.x, box.min.z);
    // A wall stands on the low edge of its cell, so the box must start on a multiple of
    // cGridPerCell. Its first and last points along the wall are tested; max is exclusive, and max
    // - 1 keeps a box that ends on a cell's edge from asking for the next cell. A cube may use
    // either wall.
    if ((placement.Direction == FaceX || isCube) && x % cGridPerCell == 0 &&
        hasWall(x, z, &CellData::XWall) && hasWall(x, box.max.z - 1, &CellData::XWall)) {
        return true;
    }
    return (placement.Direction == FaceZ || isCube) && z % cGridPerCell == 0 &&
           hasWall(x, z, &CellData::ZWall) && hasWall(box.max.x - 1, z, &CellData::ZWall);
}

bool SpaceGridAbility::CheckContainerSpace(const Ref<CObject>& obj,
                                           const FurniturePlacement& placement) const {
    const auto block = FindPlacementBlock(placement.Position);
    if (!block || !WallFacing(block, placement.Direction)) return false;
    const auto other = ContainerFacing(block, placement.Direction);
    // Compared by id, so that a container does not block the wall it already hangs on.
    return !other || SpaceHelper::GetIdByCObject(other) == SpaceHelper::GetIdByCObject(obj);
}

Ref<CObject> SpaceGridAbility::FindPlacementBlock(const Vector3Int& pos) const {
    for (const auto& block : blocks_->ObjectList()) {
        const Vector3Int cell = CSOBlockHelper::GetBlockCoords(block);
        // Height is ignored, and the first block in the list wins if several share a cell.
        if (cell.x == pos.x >> cGPCBits && cell.z == pos.z >> cGPCBits) return block;
    }
    return nullptr;
}

Vector3Int SpaceGridAbility::GetOriginSizeWithChilds(const Ref<CObject>& obj) {
    IntBounds box = GetCSOBounds(obj);
    for (const auto& child : StackOn(obj)) box.Expand(GetCSOBounds(child));
    const FurniturePlacement placement = GetSpacePlacement(obj);
    // The box is in the room's axes, so the direction and rotation go along to relate it to the
    // element's own.
    return OldFurnitureHelper::GetOriginSize(placement.Direction, box.sizeInt(),
                                             placement.Rotation);
}

std::optional<BoundsRotDir> SpaceGridAbility::GetFreeBounds(::Asset::FaceDirection confDirection,
                                                            const Vector3Int& size,
                                                            const Vector3Int& v3PosNear,
                                                            const SpecialCheck& specialCheck) {
    switch (confDirection) {
        case ::Asset::YDirection: return GetYBounds(size, v3PosNear);
        case ::Asset::XYZDirection:
            // The floor comes first, and the walls if nothing is free there. specialCheck is
            // applied to the walls alone.
            if (const auto onFloor = GetYBounds(size, v3PosNear)) return onFloor;
            [[fallthrough]];
        case ::Asset::XDirection:
        case ::Asset::ZDirection:
        // XDirection and ZDirection do not narrow the search: GetXZBounds tries both walls.
        case ::Asset::XZDirection: return GetXZBounds(size, v3PosNear, specialCheck);
        default: return std::nullopt;
    }
}

std::optional<BoundsRotDir> SpaceGridAbility::GetXZBounds(const Vector3Int& confSize,
                                                          const Vector3Int& v3PosNear,
                                                          const SpecialCheck& specialCheck) const {
    const auto against = [&](FaceDirection wall) {
        // The configured size is turned to the wall first, since GetSpace and the grid's search
        // need it as it would stand in the room.
        const Vector3Int size = FurnitureHelper::GetGlobalSize(wall, confSize, ObjRotation::Zero);
        const auto box =
            GetSpace(size, wall)->GetFreeBounds(size, NormalOf(wall), v3PosNear, specialCheck);
        return box ? std::optional(BoundsRotDir{*box, wall}) : std::nullopt;
    };
    return AnyOf({against(FaceX), against(FaceZ)});
}

}  // namespace diorama
