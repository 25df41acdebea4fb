#pragma once

#include <array>
#include <span>

#include "catalog/furniture_size.h"
#include "engine/scene/forward.h"
#include "space/document/placement_components.h"
#include "space/grid/furniture_helper.h"
#include "space/grid/placement_grid.h"

namespace diorama {

enum class SpaceGridType { roomGrid, xGrid, yGrid, zGrid };
BOOST_DESCRIBE_ENUM(SpaceGridType, roomGrid, xGrid, yGrid, zGrid)

/// The ids of the walls that stand on a cell; empty where there is none.
struct CellData {
    std::string ZWall;  ///< The left wall, on its low z face.
    std::string XWall;  ///< The right wall, on its low x face.
};

/// The cells that a box covers, both ends included.
struct CellRange {
    Vector3Int Min;
    Vector3Int Max;

    static CellRange Of(const IntBounds& box) {
        return {box.min >> cGPCBits, (box.Widened().max - 1) >> cGPCBits};
    }

    bool Across() const { return Min != Max; }
};

/// How a position is brought into a cell. It is always raised to the cell's lowest corner.
enum class CellClamp {
    Whole,    ///< And lowered until the element fits.
    OnlyMin,  ///< And no more.
    YMax,     ///< And lowered on y until the element fits.
};

/// A placement grid of one room: its area is the cells of the room's blocks. It also knows the
/// cells' walls, and the event colliders, which take no room but hear of what is placed over them.
class CSOSpaceGrid final : public PlacementGrid {
public:
    /// The most cells that a room has on each axis.
    static constexpr Vector3Int kMaxCells{4, 1, 4};

    explicit CSOSpaceGrid(std::span<const Vector3Int> cells,
                          SpaceGridType enGridType = SpaceGridType::roomGrid);
    ~CSOSpaceGrid() override;

    /// Replaces the cells, which start without walls. Those beyond the limit are dropped, and with
    /// none left there is the one at the origin. Elements and colliders stay, wherever they are.
    void UpdateSpaceGrid(std::span<const Vector3Int> cells);

    /// A wall container may overlap others, and an event collider is only registered.
    bool Add(const Ref<CObject>& obj) override;
    void Remove(const Ref<CObject>& obj) override;

    // Cells

    const Vector3Int& RoomMin() const { return Area().min; }
    const Vector3Int& RoomMax() const { return Area().max; }
    Vector3Int CellMin() const { return RoomMin() >> cGPCBits; }
    Vector3Int CellMax() const { return RoomMax() >> cGPCBits; }  ///< Exclusive.

    /// The part of the area in which there can be cells: all of it, unless a block lies far out.
    IntBounds CellArea() const;

    /// Null if there is no such cell.
    const CellData* GetCell(const Vector3Int& cell) const;

    /// These do nothing if there is no such cell.
    void AddLeftWall(const Vector3Int& cell, std::string wallInsId);
    void AddRightWall(const Vector3Int& cell, std::string wallInsId);
    void RemoveLeftWall(const Vector3Int& cell) { AddLeftWall(cell, {}); }
    void RemoveRightWall(const Vector3Int& cell) { AddRightWall(cell, {}); }

    /// The extent of the floor's cells, plus one each side, as it is seen: by z - x and x + z.
    Rect RoomRange() const;

    /// Only the cells under the box's corners are asked for.
    bool Overlap(const IntBounds& checkBounds) const override;

    /// Whether the box stands in a cell that has no neighbour on its low x or low z side.
    bool IsInSideCell(const IntBounds& checkBounds, bool isXSide, bool isZSide) const;

    /// On a wall, only boxes against an outer wall. A size of 0 pins its axis as `gridLimit` does.
    void GetFreeBoundsList(const Vector3Int& size, const Vector3Int& gridLimit,
                           const SpecialCheck& specialCheck,
                           std::vector<IntBounds>& found) const override;

    // Dragging

    /// Whether the element lies on cells, with its extension. Collisions are not tested.
    bool CheckValid(const FurnitureSize& allSize, const FurniturePlacement& placement) const;

    /// The placement's own position if that is valid, else the nearest that some cell offers.
    Vector3Int GetNearestPos(const FurnitureSize& allSize, const FurniturePlacement& placement,
                             CellClamp clamp) const;

    /// `Drop` if neither the element nor the layer behind its face has a corner on a cell.
    OldFurnitureHelper::RangeStrategy CheckRange(const Vector3Int& objSize,
                                                 const FurniturePlacement& placement,
                                                 FaceDirection checkDirection) const;

    // Event colliders. A registration ends with its entity.

    /// Without a callback, the collider's SpacePlacementComponent is told.
    void AddColisionEvent(const Ref<CObject>& obj, OnCollision callback = {});
    /// Tells whether it was registered.
    bool RemoveColisionEvent(const Ref<CObject>& obj);
    bool CheckEventColision(const IntBounds& bounds) const;

    // The debug view: a cube for each element's box.

    void ShowFurnitureGridCube();
    void CloseGridCube();

private:
    struct Collider {
        Ref<CObject> obj;
        OnCollision callback;

        bool Overlaps(const IntBounds& bounds) const;
    };

    IntBounds BoundsOf(const Ref<CObject>& obj) const override;
    bool Intersects(const IntBounds& checkBounds) const override;

    /// Where the cell is in `cells_`, or -1.
    int SlotOf(const Vector3Int& cell) const;
    template <class Visit>
    void ForEachCell(Visit visit) const;
    int CornersOnCells(const IntBounds& box) const;
    void CheckColisionEvent(const Ref<CObject>& obj, const IntBounds& bounds);

    std::array<std::optional<CellData>, 16> cells_;  // By x and then z, from CellMin.
    std::vector<Collider> colliders_;
    SpaceGridType type_;
    Weak<engine::Node> debugRoot_;
};

}  // namespace diorama
