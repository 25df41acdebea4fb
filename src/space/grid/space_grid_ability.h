#pragma once

#include "space/grid/cso_space_grid.h"
#include "space/grid/grid_ability_base.h"

namespace diorama {

/// A room's four grids. An element without thickness lies in the grid of its face, and so never
/// collides with one that has a volume.
struct SpaceGridDataComponent : CSODirtyComponent<> {
    Ref<CSOSpaceGrid> spaceGrid;
    Ref<CSOSpaceGrid> spaceYGrid;
    Ref<CSOSpaceGrid> spaceZGrid;
    Ref<CSOSpaceGrid> spaceXGrid;

    /// Announces a change at once.
    void SetDirty();
};

/// A room's event colliders.
class SpaceLocalColiderDataComponent : public CSODirtyComponent<> {
public:
    /// Without those that have been destroyed.
    const std::vector<Ref<CObject>>& Coliders();
    void AddColider(const Ref<CObject>& obj);
    void RemoveColider(const Ref<CObject>& obj);

private:
    std::vector<Ref<CObject>> coliders_;
};

/// Keeps a room's grids in step with its blocks and their walls, and its elements in those grids.
/// The room also has the two components above.
class SpaceGridAbility : public GridAbilityBase {
public:
    const Vector3Int& RoomMin() const { return RoomGrid().RoomMin(); }
    const Vector3Int& RoomMax() const { return RoomGrid().RoomMax(); }
    Vector3Int CellMin() const { return RoomGrid().CellMin(); }
    Vector3Int CellMax() const { return RoomGrid().CellMax(); }  ///< Exclusive.

    // The grids

    /// New, empty grids of one cell.
    void InitSpaceGrid();
    void ClearGrid();
    /// Takes the cells from the blocks, and leaves them without walls. The elements stay.
    void UpdateSpaceGrid();
    void RefreshCellWallData();
    /// Both of those, as happens by itself when a block comes, goes or moves.
    void UpdateBlockGrid();
    /// New grids, into which every placed element and avatar is put.
    void RefreshSpaceGrid();

    /// The grid that an element belongs in. The last takes the rotated size.
    const Ref<CSOSpaceGrid>& GetSpace(const Ref<CObject>& obj) const;
    const Ref<CSOSpaceGrid>& GetSpace(const FurniturePlacement& placement,
                                      const Vector3Int& size) const;
    const Ref<CSOSpaceGrid>& GetSpace(const Vector3Int& size, FaceDirection direction) const;

    // Elements

    /// Leaves out an element that has no placement in the room, and an avatar that is seated.
    void LayDownObject(const Ref<CObject>& obj) override;
    void LayDownObject(const Ref<CObject>& obj, const FurniturePlacement& placement) override;
    void CollectObject(const Ref<CObject>& obj) override;

    /// Puts a furniture that a room's document lays into the grid that fits it. One that does not
    /// fit there (across the room's walls, or into another piece) stays where it was laid, a child
    /// of the room off the grid, and a warning names it.
    void AddLaidFurniture(const Ref<CObject>& furniture) const;

    /// Registers a wall container with the wall where it is now.
    void LayDownContainer(const Ref<CObject>& container) const;

    /// Links the element to what carries it now, or to nothing.
    void UpdateFurnitureRelation(const Ref<CObject>& obj);

    /// Only colliders that have a volume count.
    bool CheckEventColision(const IntBounds& bounds) const override;

    // Validity

    OverlapType CheckPlacementInRoomSpace(const Ref<CObject>& obj,
                                          const FurniturePlacement& placement) const;
    OverlapType CheckPlacementInRoomSpace(const Vector3Int& size,
                                          const FurniturePlacement& placement) const;

    /// Whether enabled walls stand behind both ends of the box. A cube may use either kind.
    bool GetWallFoundation(const Vector3Int& globalSize, const FurniturePlacement& placement,
                           bool isCube) const;

    /// What CheckSpace is for a wall container: whether that wall holds no other.
    bool CheckContainerSpace(const Ref<CObject>& obj, const FurniturePlacement& placement) const;

    /// The block under that position, or null.
    Ref<CObject> FindPlacementBlock(const Vector3Int& pos) const;

    /// The unrotated size of the box round the element and its stack.
    static Vector3Int GetOriginSizeWithChilds(const Ref<CObject>& obj);

    // Free places

    using GridAbilityBase::GetFreeBounds;

    /// A prop that may go anywhere tries the floor first.
    std::optional<BoundsRotDir> GetFreeBounds(::Asset::FaceDirection confDirection,
                                              const Vector3Int& size,
                                              const Vector3Int& v3PosNear = kNoNearPoint,
                                              const SpecialCheck& specialCheck = {}) override;

    /// A place against an outer wall of either kind.
    std::optional<BoundsRotDir> GetXZBounds(const Vector3Int& confSize, const Vector3Int& v3PosNear,
                                            const SpecialCheck& specialCheck = {}) const;

private:
    void OnAdd() override;
    void OnStart() override;
    void OnRemove() override { subscriptions_.clear(); }
    void OnReceiveEvt(int evtId, const Args& args) override;

    PlacementGrid& GridFor(const Vector3Int& size, FaceDirection direction) const override;
    Verdict CheckMember(const Ref<CObject>& member,
                        const FurniturePlacement& placement) const override;
    bool HasOtherFoundation(const Vector3Int& globalSize, const FurniturePlacement& placement,
                            StackType stackType) const override;
    bool FacesMatch(int faces, FaceDirection direction) const override;
    Ref<CObject> FindParent(const FurniturePlacement& placement, const IntBounds& probe,
                            bool isNote) const override;

    const CSOSpaceGrid& RoomGrid() const { return *data_->spaceGrid; }
    std::array<Ref<CSOSpaceGrid>, 4> AllGrids() const;

    /// A block that came or whose position or kind changed.
    void OnBlockNotice(const Ref<CObject>& block);
    /// Whether a block on that cell would give the grids a cell that they lack.
    bool ChangesCells(const Vector3Int& cell) const;
    /// The four grids made anew on `blockCells_`, and their notice.
    void RebuildCells();
    /// The walls of each cell from the last block on it, by `blockCells_`.
    void WriteWalls();

    Ref<CSOCollection> blocks_;
    Ref<SpaceGridDataComponent> data_;
    std::vector<Connection> subscriptions_;
    /// The cell of each block, in the collection's order, as the grids last took them.
    std::vector<Vector3Int> blockCells_;
};

}  // namespace diorama
