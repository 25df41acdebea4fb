/*
 * Lets a finger drag a room block to another cell of the zone and carries its furniture along. The
 * brush gathers that furniture at the start, passes each pointer move to BrushBlockHelper and
 * restores selection, camera and input at the end. The helper works out the free cells beside the
 * other blocks, shows them as boxes and remembers the last one the finger reached. Positions are
 * written only on release: Confirm moves block and furniture to that cell, while Cancel writes
 * them back where they were. Finish follows either way and clears the choice.
 */
#include "features/zone/decoration/brush_block.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "bridge/business_track_helper.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "entity/entity.h"
#include "features/zone/decoration/block_view.h"
#include "features/zone/decoration/gray_mask.h"
#include "features/zone/touch/gesture_ability.h"
#include "space/camera/space_camera_abilities.h"
#include "space/document/element_components.h"
#include "space/document/placement_components.h"
#include "space/document/space_contexts.h"
#include "space/elements/block_components.h"
#include "space/elements/cso_faster.h"
#include "space/elements/furniture_relation.h"
#include "space/elements/space_furniture_ability.h"
#include "space/gestures/space_selection_ability.h"

namespace diorama {
namespace {

/// The four neighbours of a cell, in the order they are offered.
constexpr Vector3Int kDirections[] = {{-1, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 0, -1}};

// With a cell measuring 16 grid units and 4 world units, one grid unit is 0.25 world units.
constexpr int kCellGrid = 16;         ///< Grid units of a cell.
constexpr float kCellWorld = 4;       ///< World units of a cell.
constexpr float kPointerLift = 0.1f;  ///< Of the camera's pixel height: the finger sees above it.

template <class T>
int IndexOf(const std::vector<T>& list, const T& value) {
    // The -1 for a missing value is also what the block view takes as no box.
    const auto at = std::ranges::find(list, value);
    return at == list.end() ? -1 : static_cast<int>(at - list.begin());
}

template <class T>
void AppendOnce(std::vector<T>& list, const T& value) {
    if (std::ranges::find(list, value) == list.end()) list.push_back(value);
}

void SetOutline(const Ref<CObject>& block, EmBlockColorType color) {
    if (!block) return;
    block->GetOrAddComp<BlockOutlineComponent>()->SetBlockColorType(color);
}

bool FacesWall(const Ref<CObject>& element) {
    // An element without a placement component counts as not facing a wall.
    const auto placement = element->GetComp<SpacePlacementComponent>();
    return placement && (placement->Direction() == FaceDirection::FaceX ||
                         placement->Direction() == FaceDirection::FaceZ);
}

}  // namespace

// The helper

BrushBlockHelper::BrushBlockHelper(Ref<CObject> zone, Ref<CObject> block,
                                   Ref<engine::Camera> camera)
    : spaceMain_(zone),
      brushCSO_(std::move(block)),
      mainCamera_(std::move(camera)),
      blocks_(zone->GetCollection<BlockComponent>()),
      personalZoneBlockView_(New<PersonalZoneBlockView>(zone->Transform())) {
    // Hidden until DragBlockStart has laid the boxes for a drag.
    personalZoneBlockView_->SetVisible(false);
}

BrushBlockHelper::~BrushBlockHelper() {
    // The root hangs under the zone's node rather than the helper, so it has to be removed
    // explicitly.
    if (personalZoneBlockView_) personalZoneBlockView_->Destroy();
}

Ref<CObject> BrushBlockHelper::RoomOf(const Ref<CObject>& block) const {
    const auto zone = spaceMain_.Lock();
    const auto spaceId = block ? block->GetContext<SpaceIdContext>() : nullptr;
    if (!zone || !spaceId) return nullptr;
    // Rooms are children of the zone keyed by space id, and the block's context names the one it
    // belongs to.
    return zone->GetChildByKey<SpaceIdDataComponent>(spaceId->SpaceId);
}

int BrushBlockHelper::GetBlockIndex(const Ref<CObject>& block) {
    const auto index = FastBlock(block).Index();
    // CalAllDropPoints tells blocks apart by this number, so a block sharing the dragged one's
    // index is not counted as another block.
    return index ? index->index() : -1;
}

Vector3Int BrushBlockHelper::GetBlockCoords(const Ref<CObject>& block) {
    const auto pos = FastBlock(block).Pos();
    if (!pos) return Vector3Int(0);
    const Vector3Int grid = pos->Pos();
    const auto floorDiv = [](int value) {
        // Floored, because integer division rounds towards zero: grid x -1 must fall in cell -1,
        // not 0, while 17 falls in cell 1.
        return static_cast<int>(std::floor(static_cast<float>(value) / kCellGrid));
    };
    // Height is dropped, so that cells compare equal whatever level a block stands on.
    return {floorDiv(grid.x), 0, floorDiv(grid.z)};
}

Vector3Int BrushBlockHelper::GetBlockPos(const Vector3& worldPosition) {
    // The factor is one over kCellWorld and must change with it. World x 5 gives 1.25 and so cell
    // 1; -0.5 gives -0.125 and so cell -1.
    return {static_cast<int>(std::floor(worldPosition.x * 0.25f)), 0,
            static_cast<int>(std::floor(worldPosition.z * 0.25f))};
}

bool BrushBlockHelper::DragBlockCheckCoord(const Vector3Int& cell) const {
    return IndexOf(dropPoints_, cell) >= 0;
}

PersonalZoneRenderGrayMask* BrushBlockHelper::GrayMask() const {
    // Null until MaskBlock has first made the mask, and again once it is gone; the caller gets no
    // ownership.
    return m_pMask_.Lock().get();
}

void BrushBlockHelper::DragBlockStart(const Ref<CObject>& block,
                                      std::vector<Ref<CObject>>& overlaps,
                                      std::vector<Ref<CObject>>& /*crosses*/) {
    blockGridPosition_ = Vector3Int(0);
    blockPositionLast_ = blockPosition_ = Vector3(0);
    // Has to be empty before SetCurDrop runs below: that call passes cell (0,0,0), which may be a
    // real drop cell and would otherwise turn green.
    toBlockCoord_.reset();
    fromBlockCoord_ = GetBlockCoords(block);
    raycastPlane_ = Plane::Through(Vector3(0), kUp);
    // The cells come first, since the boxes are laid from them and later found by their index in
    // the same lists.
    CalAllDropPoints(block);
    ShowAllCanDropPosition();
    DropPositionGridVisible(true);
    // Nothing is chosen yet: every drop box black, every other box unseen.
    SetCurDrop(Vector3Int(0), true);
    UpdateBlockFurniture(block, true);
    MaskBlock(true, block, overlaps);
}

// Offers the free side neighbours of all other blocks. The dragged block does not count as
// occupying its cell, so it may return there if that cell touches another block. With others at
// (0,0,0) and (1,0,0) there are six drop cells: x -1 and 2 at z 0, and x 0 and 1 at z 1 and -1.
void BrushBlockHelper::CalAllDropPoints(const Ref<CObject>& block) {
    const int dragged = GetBlockIndex(block);
    const auto isOther = [&](const Ref<CObject>& other) {
        return !other->Destroyed() && GetBlockIndex(other) != dragged;
    };
    const auto occupied = [&](const Vector3Int& cell) {
        for (const auto& other : blocks_->ObjectList()) {
            if (isOther(other) && GetBlockCoords(other) == cell) return true;
        }
        return false;
    };
    for (const auto& other : blocks_->ObjectList()) {
        if (!isOther(other)) continue;
        const Vector3Int at = GetBlockCoords(other);
        for (const Vector3Int& direction : kDirections) {
            const Vector3Int cell = at + direction;
            // Two blocks can share a free neighbour, which must get one box only.
            if (!occupied(cell)) AppendOnce(dropPoints_, cell);
        }
    }
    // Without another block there is no neighbour to offer and front() would be undefined;
    // releasing then ends in Cancel.
    if (dropPoints_.empty()) return;
    Vector3Int low = dropPoints_.front();
    Vector3Int high = low;
    for (const Vector3Int& cell : dropPoints_) {
        low = glm::min(low, cell);
        high = glm::max(high, cell);
    }
    // Covers the rectangle around the drop cells, widened by kRing on each side. Whatever is not a
    // drop cell counts as unplaceable, the cells under other blocks included.
    for (int x = low.x - kRing; x <= high.x + kRing; ++x) {
        for (int z = low.z - kRing; z <= high.z + kRing; ++z) {
            const Vector3Int cell{x, 0, z};
            if (!DragBlockCheckCoord(cell)) AppendOnce(unplacablePoints_, cell);
        }
    }
}

void BrushBlockHelper::ShowAllCanDropPosition() {
    const auto world = [](const Vector3Int& cell) {
        // Cell (2,0,-1) gives x 8 and z -4, with the box raised by kBoxHeight.
        return Vector3(cell.x * kCellWorld, cell.y * kCellWorld + kBoxHeight, cell.z * kCellWorld);
    };
    positions_.clear();
    unplacablePositions_.clear();
    // The order of the cells is kept, because SetCurDrop uses an index into dropPoints_ or
    // unplacablePoints_ as the box number.
    for (const Vector3Int& cell : dropPoints_) positions_.push_back(world(cell));
    for (const Vector3Int& cell : unplacablePoints_) unplacablePositions_.push_back(world(cell));
    personalZoneBlockView_->ShowColdPutBlocks(positions_, unplacablePositions_);
}

void BrushBlockHelper::DropPositionGridVisible(bool active) {
    personalZoneBlockView_->SetVisible(active);
}

// Highlights at most one box over both lists, as colouring in one resets the other. A cell outside
// both lists gives index -1 and leaves all of them unlit.
void BrushBlockHelper::SetCurDrop(const Vector3Int& cell, bool canDrop) {
    if (canDrop) {
        personalZoneBlockView_->SetGreenBox(toBlockCoord_ ? IndexOf(dropPoints_, cell) : -1);
        personalZoneBlockView_->SetRedBox(-1);
    } else {
        personalZoneBlockView_->SetRedBox(IndexOf(unplacablePoints_, cell));
        personalZoneBlockView_->SetGreenBox(-1);
    }
}

// Turns the pointer into a cell and returns the drop cell chosen so far, empty if none was
// reached. Neither block nor furniture changes position here.
std::optional<Vector3Int> BrushBlockHelper::DragBlock(const Ref<CObject>& block,
                                                      const Vector2& pointer,
                                                      std::vector<Ref<CObject>>& /*overlaps*/,
                                                      std::vector<Ref<CObject>>& /*crosses*/) {
    // With the pointer released or no camera, the earlier choice stands.
    if (!engine::Input::PointerHeld() || !mainCamera_) return toBlockCoord_;
    // On a view 2000 pixels high the ray starts 200 pixels above the finger.
    const Vector2 lifted =
        pointer + Vector2(0, kPointerLift * static_cast<float>(mainCamera_->PixelArea().height));
    engine::Ray ray = mainCamera_->ScreenPointToRay(lifted);
    if (const auto zone = spaceMain_.Lock(); zone && zone->Transform()) {
        // Brings the ray into coordinates relative to the zone's position, where the ground plane
        // passes through the origin and the cells are counted.
        ray.origin -= zone->Transform()->Position();
    }
    const auto distance = raycastPlane_.Raycast(ray);
    // A ray that misses the ground keeps the last choice.
    if (!distance) return toBlockCoord_;
    blockPosition_ = ray.PointAt(*distance);
    const Vector3Int cell = GetBlockPos(blockPosition_);
    const bool canDrop = DragBlockCheckCoord(cell);
    // Only a drop cell replaces the choice. If the finger goes on to an unplaceable cell, that box
    // turns red, yet a release still uses the last drop cell.
    if (canDrop) toBlockCoord_ = cell;
    SetCurDrop(cell, canDrop);
    // Snapped to the cell's corner, so that the comparison below sees a change only when the cell
    // changes: hits at x 5.2 and 7.9 both become 4. The values are whole multiples of 4, which
    // makes exact comparison of the floats reliable.
    blockPosition_ = Vector3(cell.x * kCellWorld, 0, cell.z * kCellWorld);
    if (blockPosition_ == blockPositionLast_) return toBlockCoord_;
    blockPositionLast_ = blockPosition_;
    UpdateBlockFurniture(block, canDrop);
    if (canDrop) RefreshWallEntity(block, cell);
    return toBlockCoord_;
}

void BrushBlockHelper::UpdateBlockFurniture(const Ref<CObject>& block, bool /*needRefreshProps*/) {
    // The outline is green whether or not the block may be dropped; the flag is not read.
    SetOutline(block, EmBlockColorType::enGreen);
}

void BrushBlockHelper::RefreshWallEntity(const Ref<CObject>& block, const Vector3Int& cell) {
    // The walls that the neighbours behind and to the left would hide stay as they are.
    for (const auto& other : blocks_->ObjectList()) {
        if (other == block) continue;
        const Vector3Int at = GetBlockCoords(other);
        if (at == cell + Vector3Int(0, 0, 1) || at == cell + Vector3Int(-1, 0, 0)) continue;
    }
}

void BrushBlockHelper::DragBlockEnd(const Ref<CObject>& block, std::vector<Ref<CObject>>& overlaps,
                                    std::vector<Ref<CObject>>& crosses) {
    // The boxes go first, whichever way the drag ends.
    DropPositionGridVisible(false);
    if (toBlockCoord_ && DragBlockCheckCoord(*toBlockCoord_)) {
        Confirm(block, overlaps, crosses);
    } else {
        Cancel(overlaps, crosses);
    }
    // Must come after the decision above, because it empties both the chosen cell and the drop
    // cells.
    Finish(block);
}

// Moves an element by a shift in grid units, through its placement if it has one and otherwise
// through its plain position. The value is written twice, first one unit off on each axis, so the
// final write differs from what is stored even for a zero shift. An element at (32,0,16) with
// shift 0 goes to (31,-1,15) and back.
void BrushBlockHelper::Replace(const Ref<CObject>& element, const Vector3Int& shift) {
    if (!element || element->Destroyed()) return;
    if (const auto placement = element->GetComp<SpacePlacementComponent>()) {
        const Vector3Int to = placement->Pos() + shift;
        placement->SetPos(to - Vector3Int(1));
        placement->SetPos(to);
    } else if (const auto pos = Fast(element).Pos()) {
        const Vector3Int to = pos->Pos() + shift;
        pos->SetPos(to - Vector3Int(1));
        pos->SetPos(to);
    }
}

// Needs a chosen cell, which DragBlockEnd has checked. A drag from cell (0,0,0) to (2,0,-1) shifts
// the furniture by (32,0,-16) grid units.
void BrushBlockHelper::Confirm(const Ref<CObject>& block, std::vector<Ref<CObject>>& overlaps,
                               std::vector<Ref<CObject>>& crosses) {
    // What rides along moves by as much as the block does.
    const Vector3Int shift = (*toBlockCoord_ - fromBlockCoord_) * kCellGrid;
    const auto pos = FastBlock(block).Pos();
    // The block gets the corner of the cell as an absolute position, at height 0 because cells
    // have no height.
    const Vector3Int to = *toBlockCoord_ * kCellGrid;
    // Written one unit off first, for the same reason as in Replace.
    pos->SetPos(to - Vector3Int(1));
    pos->SetPos(to);
    // Wall elements and what is stacked on them are collected and moved after the rest. The list
    // takes each element once, since an element reached both directly and through a stack would
    // otherwise be shifted twice within it.
    std::vector<Ref<CObject>> onWalls;
    for (const auto& element : overlaps) {
        if (!element || element->Destroyed()) continue;
        if (FacesWall(element)) {
            AppendOnce(onWalls, element);
            for (const auto& stacked : StackOn(element)) AppendOnce(onWalls, stacked);
        } else {
            Replace(element, shift);
        }
    }
    for (const auto& element : onWalls) Replace(element, shift);
    // Furniture that crosses the block's boundary does not travel with it: it is removed without
    // asking the user.
    for (const auto& element : crosses) {
        if (!element || element->Destroyed()) continue;
        if (const auto id = Fast(element).ObjectId()) {
            FurnitureRemove(id->ObjId(), nullptr, false);
        }
    }
}

// Writes every gathered element back at its present position. What is stacked on them is collected
// once and written last, after the elements that carry it.
void BrushBlockHelper::Cancel(std::vector<Ref<CObject>>& overlaps,
                              std::vector<Ref<CObject>>& crosses) {
    std::vector<Ref<CObject>> stackedAll;
    for (const auto* list : {&overlaps, &crosses}) {
        for (const auto& element : *list) {
            if (!element || element->Destroyed()) continue;
            for (const auto& stacked : StackOn(element)) AppendOnce(stackedAll, stacked);
            Replace(element, Vector3Int(0));
        }
    }
    for (const auto& element : stackedAll) Replace(element, Vector3Int(0));
}

void BrushBlockHelper::Finish(const Ref<CObject>& block) {
    // The zero shift rewrites the block where it now stands, which is the new cell after Confirm
    // and the old one after Cancel.
    Replace(block, Vector3Int(0));
    // With the mask being switched off, no block or elements are needed.
    MaskBlock(false, nullptr, {});
    ShowHardOutline();
    toBlockCoord_.reset();
    dropPoints_.clear();
}

// Switches the gray mask and, when turning it on, adds the block and the given elements to its
// selected objects. The objects are ignored when turning it off.
void BrushBlockHelper::MaskBlock(bool isActive, const Ref<CObject>& block,
                                 std::span<const Ref<CObject>> objects) {
    const auto zone = spaceMain_.Lock();
    if (!zone || !zone->Transform()) return;
    auto mask = m_pMask_.Lock();
    // Only a weak reference is kept, so a mask that has gone is fetched or added again on the
    // zone's node and set up with the camera.
    if (!mask) {
        mask = zone->Transform()->GetOrAddComponent<PersonalZoneRenderGrayMask>();
        m_pMask_ = mask;
        mask->InitMask(mainCamera_);
    }
    if (isActive) {
        if (block) mask->AddSelectObj(block->Transform());
        for (const auto& element : objects) {
            if (element && !element->Destroyed()) mask->AddSelectObj(element->Transform());
        }
    }
    // Set before UpdateMask, so that the update runs with the new state.
    mask->isOn = isActive;
    mask->UpdateMask();
}

void BrushBlockHelper::ShowHardOutline() {
    const auto zone = spaceMain_.Lock();
    const auto selection = zone ? zone->GetAbility<SpaceSelectionAbility>() : nullptr;
    // Relies on OnStart having registered the dragged block as the selected block; without a
    // selected block nothing is outlined.
    if (selection) SetOutline(selection->SelectBlockCObject(), EmBlockColorType::enGreen);
}

void BrushBlockHelper::FurnitureRemove(const std::string& objectId,
                                       const std::function<void(bool)>& completion,
                                       bool showConfirm) {
    // The room is that of the block the brush was made for, so the id is looked for there. If the
    // room or its furniture ability is missing, nothing is removed and the completion is not
    // called.
    const auto room = RoomOf(brushCSO_.Lock());
    const auto furniture = room ? room->GetAbility<SpaceFurnitureAbility>() : nullptr;
    if (furniture) furniture->FurnitureRemoveWithConfirm(objectId, completion, showConfirm);
}

void BrushBlockHelper::FurnitureOnWallRemove(const Ref<CObject>& block, bool isLeftWall,
                                             bool showConfirm) {
    // The wall's furniture is not gathered by this tool: the lists it walks start empty.
    const std::vector<Ref<CObject>> onWall;
    const FaceDirection face = isLeftWall ? FaceDirection::FaceZ : FaceDirection::FaceX;
    for (const auto& element : onWall) {
        const auto placement = element->GetComp<SpacePlacementComponent>();
        const auto id = Fast(element).ObjectId();
        if (placement && id && placement->Direction() == face) {
            FurnitureRemove(id->ObjId(), nullptr, showConfirm);
        }
    }
    (void)block;
}

// The brush

PersonalZoneBrushBlock::PersonalZoneBrushBlock(Ref<CObject> zone, Ref<CObject> block)
    : ZoneSpaceZoneSpaceGestureBrush(std::move(zone), std::move(block)) {
    // Without this ability the helper has no camera, DragBlock can choose no cell, and every drag
    // ends in Cancel.
    const auto param = ZoneMainCso->GetAbility<SpaceCameraParamAbility>();
    m_Feature_ =
        New<BrushBlockHelper>(ZoneMainCso, BrushCObject, param ? param->Camera() : nullptr);
}

// Runs with true at the start and on each update, and with false once at the end; without the
// focus ability it does nothing.
void PersonalZoneBrushBlock::AutoAdjust(bool active) const {
    if (const auto focus = ZoneMainCso->GetAbility<SpaceCameraFocusAbility>()) {
        focus->AutoAdjustCameraPos(active, BrushCObject);
    }
}

void PersonalZoneBrushBlock::OnStart(const Vector2& pos) {
    if (const auto selection = ZoneMainCso->GetAbility<SpaceSelectionAbility>()) {
        selection->SetSelectCSObject(BrushCObject);
        // Finish reads this selection back through ShowHardOutline to outline the block when the
        // drag ends.
        selection->SetSelectBlockCObject(BrushCObject);
    }
    // Clears any earlier outline; DragBlockStart then sets the green one.
    SetOutline(BrushCObject, EmBlockColorType::None);
    // What the block carries: the furniture inside its cube and that crossing its boundary.
    const auto spaceId = BrushCObject->GetContext<SpaceIdContext>();
    const auto room =
        spaceId ? ZoneMainCso->GetChildByKey<SpaceIdDataComponent>(spaceId->SpaceId) : nullptr;
    if (const auto furniture = room ? room->GetAbility<SpaceFurnitureAbility>() : nullptr) {
        // Both lists have to be filled before DragBlockStart, which adds the overlapping furniture
        // to the mask, and they are used again unchanged in OnEnd.
        furniture->GetBlockFurnitures(BrushCObject, overlapList_, crossList_);
    } else {
        // Emptied so that furniture from an earlier drag is not carried along.
        overlapList_.clear();
        crossList_.clear();
    }
    m_Feature_->DragBlockStart(BrushCObject, overlapList_, crossList_);
    if (const auto gestures = ZoneMainCso->GetAbility<PeronalZoneGestureAbility>()) {
        // Stops the camera input for the length of the drag; OnEnd turns it back on.
        gestures->OnSetInputCameraEnable(false);
    }
    if (const auto showAll = ZoneMainCso->GetAbility<SpaceCameraShowAllAbility>()) {
        showAll->ShowAllDragArea();
    }
    AutoAdjust(true);
    prevPosition_ = pos;
}

void PersonalZoneBrushBlock::OnUpdate(const Vector2& pos) {
    // The returned cell can be ignored, as the helper keeps it for DragBlockEnd.
    m_Feature_->DragBlock(BrushCObject, pos, overlapList_, crossList_);
    AutoAdjust(true);
}

void PersonalZoneBrushBlock::OnEnd() {
    // Comes first, so that the block has its final position before the camera calls below.
    m_Feature_->DragBlockEnd(BrushCObject, overlapList_, crossList_);
    AutoAdjust(false);
    if (const auto showAll = ZoneMainCso->GetAbility<SpaceCameraShowAllAbility>()) {
        showAll->ShowAll(true);
    }
    if (const auto selection = ZoneMainCso->GetAbility<SpaceSelectionAbility>()) {
        selection->SetSelectCSObject(BrushCObject);
    }
    const auto spaceId = ZoneMainCso->GetContext<SpaceIdContext>();
    // Counts the live blocks after the drop, as the collection may still list destroyed ones.
    int rooms = 0;
    for (const auto& block : ZoneMainCso->GetCollection<BlockComponent>()->ObjectList()) {
        rooms += block->Destroyed() ? 0 : 1;
    }
    BusinessTrackHelper::PressWidget(BusinessTrackHelper::Builder()
                                         .SetPage("PageHardDecorate")
                                         .SetCard("room_card")
                                         .SetLounge_id(spaceId ? spaceId->SpaceId : "")
                                         .SetParam("room_num", std::to_string(rooms)));
    // Nothing else turns the zone's touches back on after a drag.
    if (const auto gestures = ZoneMainCso->GetAbility<PeronalZoneGestureAbility>()) {
        gestures->OnSetInputEnable(true);
        gestures->OnSetInputCameraEnable(true);
    }
}

}  // namespace diorama
