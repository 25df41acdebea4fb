#pragma once

#include <optional>
#include <vector>

#include "base/math.h"
#include "engine/render/forward.h"
#include "entity/collection.h"
#include "space/gestures/zone_space_gesture_tools.h"

// The hard-decoration tool that moves a whole room block to a free cell beside the other blocks.
// The zone's input table names no brush for blocks; a caller starts it on a pressed block.

namespace diorama {

class PersonalZoneBlockView;
class PersonalZoneRenderGrayMask;

/// The logic of one block's drags: the candidate cells and their boxes, the finger's cell, and the
/// move at the end, with the furniture that the block carries. A cell is a block footprint, 4 world
/// units or 16 grid units, on the ground (x, 0, z). It outlives its drags.
class BrushBlockHelper final : public Object {
public:
    static constexpr int BLOCK_EXPAND_MAX_NUM_ON_DIRECTION = 4;
    static constexpr int kRing = 3;  ///< Cells of the unplaceable ring beyond the drop cells.
    static constexpr float kBoxHeight = 0.26f;  ///< World units above the ground.

    BrushBlockHelper(Ref<CObject> zone, Ref<CObject> block, Ref<engine::Camera> camera);
    ~BrushBlockHelper() override;

    void DragBlockStart(const Ref<CObject>& block, std::vector<Ref<CObject>>& overlaps,
                        std::vector<Ref<CObject>>& crosses);
    /// One step at the finger's pixel; the drop cell chosen so far, if any.
    std::optional<Vector3Int> DragBlock(const Ref<CObject>& block, const Vector2& pointer,
                                        std::vector<Ref<CObject>>& overlaps,
                                        std::vector<Ref<CObject>>& crosses);
    /// Moves the block to the chosen cell, with what it carries; without one, puts all back.
    void DragBlockEnd(const Ref<CObject>& block, std::vector<Ref<CObject>>& overlaps,
                      std::vector<Ref<CObject>>& crosses);

    void CalAllDropPoints(const Ref<CObject>& block);
    void ShowAllCanDropPosition();
    void DropPositionGridVisible(bool active);
    void SetCurDrop(const Vector3Int& cell, bool canDrop);
    void UpdateBlockFurniture(const Ref<CObject>& block, bool needRefreshProps);
    /// Looks up the blocks behind and to the left of the cell; changes nothing.
    void RefreshWallEntity(const Ref<CObject>& block, const Vector3Int& cell);
    /// Lists the block and what it carries above the gray mask, and turns the mask on or off.
    void MaskBlock(bool isActive, const Ref<CObject>& block, std::span<const Ref<CObject>> objects);
    /// The cell under a point of the ground: x and z floored to whole cells, also below zero.
    static Vector3Int GetBlockPos(const Vector3& worldPosition);
    bool DragBlockCheckCoord(const Vector3Int& cell) const;
    static int GetBlockIndex(const Ref<CObject>& block);
    /// The block's cell: its grid position over 16.
    static Vector3Int GetBlockCoords(const Ref<CObject>& block);
    /// The zone's selected room block gets a green outline.
    void ShowHardOutline();
    void FurnitureRemove(const std::string& objectId, const std::function<void(bool)>& completion,
                         bool showConfirm);
    void FurnitureOnWallRemove(const Ref<CObject>& block, bool isLeftWall, bool showConfirm);

    const std::vector<Vector3Int>& DropPoints() const { return dropPoints_; }
    /// Grows across drags.
    const std::vector<Vector3Int>& UnplacablePoints() const { return unplacablePoints_; }
    const std::optional<Vector3Int>& ToBlockCoord() const { return toBlockCoord_; }
    const Ref<PersonalZoneBlockView>& BlockView() const { return personalZoneBlockView_; }
    PersonalZoneRenderGrayMask* GrayMask() const;

private:
    /// The room that holds the block.
    Ref<CObject> RoomOf(const Ref<CObject>& block) const;
    /// Sets a placement one grid unit back on every axis and then where it should be, so that
    /// whoever listens sees a change even when there is none.
    static void Replace(const Ref<CObject>& element, const Vector3Int& shift);
    void Confirm(const Ref<CObject>& block, std::vector<Ref<CObject>>& overlaps,
                 std::vector<Ref<CObject>>& crosses);
    void Cancel(std::vector<Ref<CObject>>& overlaps, std::vector<Ref<CObject>>& crosses);
    void Finish(const Ref<CObject>& block);

    Weak<CObject> spaceMain_;
    Weak<CObject> brushCSO_;
    Ref<engine::Camera> mainCamera_;
    Ref<CSOCollection> blocks_;
    Ref<PersonalZoneBlockView> personalZoneBlockView_;
    Vector3 blockPickUpOffset_ = kUp + Vector3(0.1f, 0, 0.1f);
    Plane raycastPlane_;
    Vector3Int blockGridPosition_{0};
    Vector3 blockPositionLast_{0};
    Vector3 blockPosition_{0};
    std::optional<Vector3Int> toBlockCoord_;  ///< None until a drop cell is reached.
    Vector3Int fromBlockCoord_{0};            ///< The block's cell as the drag began.
    bool m_cannotMoveShow_ = false;
    Weak<PersonalZoneRenderGrayMask> m_pMask_;
    std::vector<Vector3Int> dropPoints_;
    std::vector<Vector3Int> unplacablePoints_;
    std::vector<Vector3> positions_;  ///< Reused for the boxes' world positions.
    std::vector<Vector3> unplacablePositions_;
};

/// Drags a room block to another cell beside the others. On press the camera shows the whole drag
/// area and stops taking touches; on release the room is framed again and input comes back.
class PersonalZoneBrushBlock final : public ZoneSpaceZoneSpaceGestureBrush {
public:
    PersonalZoneBrushBlock(Ref<CObject> zone, Ref<CObject> block);

    const Ref<BrushBlockHelper>& Feature() const { return m_Feature_; }
    const std::vector<Ref<CObject>>& OverlapList() const { return overlapList_; }
    const std::vector<Ref<CObject>>& CrossList() const { return crossList_; }

private:
    void OnStart(const Vector2& pos) override;
    void OnUpdate(const Vector2& pos) override;
    void OnEnd() override;

    /// Edge panning with the block, on or off.
    void AutoAdjust(bool active) const;

    std::vector<Ref<CObject>> overlapList_;
    std::vector<Ref<CObject>> crossList_;
    Ref<BrushBlockHelper> m_Feature_;
};

}  // namespace diorama
