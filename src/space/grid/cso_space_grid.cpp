/*
 * Keeps the occupancy of a room made of square cells, each cGridPerCell grid units long, in an
 * area that may have gaps. Positions and boxes are in grid units; CellRange and SlotOf() lead from
 * them to the cell slots, on which the range tests rest. Solid elements are stored in the base
 * grid, while event colliders live in the separate list colliders_, block nothing and are told
 * when an added element covers them. UpdateSpaceGrid() sets up area and cells, so the constructor
 * calls it before anything else can be asked.
 */
#include "space/grid/cso_space_grid.h"

#include "base/snapshot.h"
#include "entity/cobject.h"
#include "space/document/space_helper.h"
#include "space/elements/container_setting_info.h"
#include "space/grid/grid_debug.h"
#include "space/grid/placeable_obj_helper.h"

namespace diorama {
namespace {

/// The box of an element together with its extension.
IntBounds ExtendedBounds(const FurnitureSize& allSize, FurniturePlacement placement) {
    placement.Position += allSize.BoundPosition();
    return BoundsAt(placement, allSize.BoundSize());
}

// Gives the box's low corner moved towards a cell; `high` is the last position at which the box
// still ends inside. If a cell ran from 20 to 40, a box 6 long would have high = 34: from 37 it
// goes back to 34 on a clamped axis, but stays at 37 on the others, which are only raised to
// `low`.
Vector3Int ClampIntoCell(const IntBounds& box, const Vector3Int& cell, CellClamp clamp) {
    const Vector3Int low = cell * cGridPerCell;
    const Vector3Int high = low + cGridPerCell - box.sizeInt();
    Vector3Int position = glm::max(box.min, low);
    for (int axis = 0; axis < 3; ++axis) {
        if (clamp == CellClamp::Whole || (clamp == CellClamp::YMax && axis == 1)) {
            position[axis] = Clamp(box.min[axis], low[axis], high[axis]);
        }
    }
    return position;
}

}  // namespace

CSOSpaceGrid::CSOSpaceGrid(std::span<const Vector3Int> cells, SpaceGridType enGridType)
    : type_(enGridType) {
    UpdateSpaceGrid(cells);
}

CSOSpaceGrid::~CSOSpaceGrid() {
    CloseGridCube();
}

void CSOSpaceGrid::UpdateSpaceGrid(std::span<const Vector3Int> cells) {
    Snapshot kept(cells);
    // Cells at or past the limit on any axis are dropped. If none is left, one cell at the origin
    // stands in, so the room is never without a range.
    std::erase_if(kept, [](const Vector3Int& cell) {
        return glm::any(glm::greaterThanEqual(cell, kMaxCells));
    });
    if (kept.empty()) kept.emplace_back(0);

    IntBounds range = IntBounds::At(kept.front(), Vector3Int(1));
    for (const Vector3Int& cell : kept) range.Expand({cell, cell + 1});
    SetArea({range.min * cGridPerCell, range.max * cGridPerCell});

    // Each slot starts afresh, so wall ids given earlier are gone and have to be added again. A
    // cell listed twice just fills its slot twice.
    cells_ = {};
    for (const Vector3Int& cell : kept) {
        if (const int slot = SlotOf(cell); slot >= 0) cells_[slot].emplace();
    }
    // Runs last, when the area and the cells are both the new ones.
    RestoreAll();
}

bool CSOSpaceGrid::Add(const Ref<CObject>& obj) {
    const auto placement = obj->GetComp<SpacePlacementComponent>();
    // An event collider is only registered: it is accepted without a look at the cells or at other
    // elements, and takes up no room.
    if (placement && placement->IsEventColider()) {
        AddColisionEvent(obj);
        return true;
    }
    const IntBounds box = BoundsOf(obj).Widened();
    if (!Overlap(box)) return false;
    // An element with container settings may share space with others, but it still has to lie on
    // the room's cells.
    if (CheckCollide(box) && !obj->HasComp<ContainerSettingInfoComponent>()) return false;
    Store(SpaceHelper::GetIdByCObject(obj), obj, box);
    // After Store(), so that callbacks find the element already in the grid.
    CheckColisionEvent(obj, box);
    return true;
}

void CSOSpaceGrid::Remove(const Ref<CObject>& obj) {
    // An object found among the colliders is done with; otherwise it is erased from the stored
    // elements. Null is ignored.
    if (obj && !RemoveColisionEvent(obj)) Erase(SpaceHelper::GetIdByCObject(obj), obj);
}

IntBounds CSOSpaceGrid::BoundsOf(const Ref<CObject>& obj) const {
    return SpacePlaceableObjHelper::GetCSOBounds(obj);
}

// Clips the area to the extent that kMaxCells allows, counted from the room's low corner.
IntBounds CSOSpaceGrid::CellArea() const {
    return Area().Intersection(IntBounds::At(RoomMin(), kMaxCells * cGridPerCell));
}

// Numbers cells by x, then z, and leaves y out. With a kMaxCells.z of 4, index (2, 0, 3) would
// give slot 11, which ForEachCell() turns back by 11 / 4 = 2 and 11 % 4 = 3. Cells out of reach
// give -1.
int CSOSpaceGrid::SlotOf(const Vector3Int& cell) const {
    const Vector3Int index = cell - CellMin();
    return IntBounds{{}, kMaxCells}.Contains(index) ? index.x * kMaxCells.z + index.z : -1;
}

template <class Visit>
void CSOSpaceGrid::ForEachCell(Visit visit) const {
    for (int slot = 0; slot < std::ssize(cells_); ++slot) {
        if (cells_[slot]) visit(CellMin() + Vector3Int(slot / kMaxCells.z, 0, slot % kMaxCells.z));
    }
}

// Null both for a cell out of reach and for a gap in the room.
const CellData* CSOSpaceGrid::GetCell(const Vector3Int& cell) const {
    const int slot = SlotOf(cell);
    return slot >= 0 && cells_[slot] ? &*cells_[slot] : nullptr;
}

// Left walls go to ZWall and right walls to XWall; a wall for a cell that the room lacks is
// ignored.
void CSOSpaceGrid::AddLeftWall(const Vector3Int& cell, std::string wallInsId) {
    if (GetCell(cell)) cells_[SlotOf(cell)]->ZWall = std::move(wallInsId);
}

void CSOSpaceGrid::AddRightWall(const Vector3Int& cell, std::string wallInsId) {
    if (GetCell(cell)) cells_[SlotOf(cell)]->XWall = std::move(wallInsId);
}

// The room's extent along the diagonals z - x and x + z. A cell reaches 1 to each side of its
// centre there, hence the margin: cells (0, 0, 0) and (1, 0, 0) map to (0, 0) and (-1, 1), giving
// the range (-2, -1) to (1, 2). With no cell at y = 0, the result is a 2 by 2 rectangle far away.
Rect CSOSpaceGrid::RoomRange() const {
    constexpr float kFar = static_cast<float>(std::numeric_limits<int>::max());
    Vector2 min(kFar);
    Vector2 max(-kFar);
    ForEachCell([&](const Vector3Int& cell) {
        if (cell.y != 0) return;
        const Vector2 seen(cell.z - cell.x, cell.x + cell.z);
        min = glm::min(min, seen);
        max = glm::max(max, seen);
    });
    return min.x > max.x ? Rect{kFar, kFar, 2, 2} : Rect::FromMinMax(min - 1.0f, max + 1.0f);
}

// Counts how many of the box's eight corners lie on cells of the room, not how many different
// cells there are. A box inside one cell gives 8 or 0; one that spans two cells along x gives 4 if
// one of them is missing.
int CSOSpaceGrid::CornersOnCells(const IntBounds& box) const {
    const auto [min, max] = CellRange::Of(box);
    int count = 0;
    for (const int x : {min.x, max.x}) {
        for (const int y : {min.y, max.y}) {
            for (const int z : {min.z, max.z}) count += GetCell({x, y, z}) != nullptr;
        }
    }
    return count;
}

// True when the box rests on the room, not merely when it touches it. Within a single cell one
// lookup is enough; across cells all eight corners must be on one.
bool CSOSpaceGrid::Overlap(const IntBounds& checkBounds) const {
    const CellRange range = CellRange::Of(checkBounds);
    return GetCell(range.Min) && (!range.Across() || CornersOnCells(checkBounds) == 8);
}

bool CSOSpaceGrid::Intersects(const IntBounds& checkBounds) const {
    const CellRange range = CellRange::Of(checkBounds);
    // Max names the last cell covered, so 1 is added to make the end exclusive.
    const IntBounds covered{range.Min, range.Max + 1};
    bool any = false;
    ForEachCell([&](const Vector3Int& cell) { any = any || covered.Contains(cell); });
    return any;
}

// Tells whether the box's cells border on the outside at their low x or low z side. Both ends of
// that side must lack a neighbour, so a box that reaches past the end of a wall is refused.
bool CSOSpaceGrid::IsInSideCell(const IntBounds& checkBounds, bool isXSide, bool isZSide) const {
    const auto [min, max] = CellRange::Of(checkBounds);
    return (isXSide && !GetCell({min.x - 1, min.y, min.z}) &&
            !GetCell({min.x - 1, min.y, max.z})) ||
           (isZSide && !GetCell({min.x, min.y, min.z - 1}) && !GetCell({max.x, min.y, min.z - 1}));
}

void CSOSpaceGrid::GetFreeBoundsList(const Vector3Int& size, const Vector3Int& gridLimit,
                                     const SpecialCheck& specialCheck,
                                     std::vector<IntBounds>& found) const {
    // An axis is pinned when the size is flat along it or the limit is 1. Only the first pinned
    // axis counts, in the order x, y, z: size (0, 4, 0) is treated as an x wall.
    const auto pinned = [&](int axis) { return size[axis] == 0 || gridLimit[axis] == 1; };
    const bool xWall = pinned(0);
    const bool floor = !xWall && pinned(1);
    const bool zWall = !xWall && !floor && pinned(2);

    IntBounds corners = CellArea();
    if (floor) corners.max.y = corners.min.y + 1;
    // The caller's list may already hold boxes, so the filter below begins after them.
    const auto first = std::ssize(found);
    // For a wall, the scan steps a whole cell across it, since walls stand only on cell edges.
    Scan(corners, {xWall ? cGridPerCell : 1, 1, zWall ? cGridPerCell : 1}, size, found);

    const auto refused = [&](const IntBounds& box) {
        if ((xWall || zWall) && !IsInSideCell(box, xWall, zWall)) return true;
        return specialCheck && !specialCheck(box, zWall);
    };
    found.erase(std::remove_if(found.begin() + first, found.end(), refused), found.end());
}

// Looks at the room's shape only; other elements in the way do not matter here.
bool CSOSpaceGrid::CheckValid(const FurnitureSize& allSize,
                              const FurniturePlacement& placement) const {
    constexpr auto kBothWalls = static_cast<FaceDirection>(5);
    return placement.Direction != kBothWalls && Overlap(ExtendedBounds(allSize, placement));
}

Vector3Int CSOSpaceGrid::GetNearestPos(const FurnitureSize& allSize,
                                       const FurniturePlacement& placement, CellClamp clamp) const {
    Vector3Int nearest = placement.Position;
    if (CheckValid(allSize, placement)) return nearest;

    const IntBounds box = ExtendedBounds(allSize, placement);
    float best = std::numeric_limits<float>::infinity();
    ForEachCell([&](const Vector3Int& cell) {
        const Vector3Int candidate = ClampIntoCell(box, cell, clamp);
        const float distance = glm::length(Vector3(candidate - placement.Position));
        // On equal distances the cell visited first wins.
        if (distance >= best) return;
        best = distance;
        nearest = candidate;
    });
    return nearest;
}

OldFurnitureHelper::RangeStrategy CSOSpaceGrid::CheckRange(const Vector3Int& objSize,
                                                           const FurniturePlacement& placement,
                                                           FaceDirection checkDirection) const {
    using enum OldFurnitureHelper::RangeStrategy;
    const IntBounds box = BoundsAt(placement, objSize);
    if (const int corners = CornersOnCells(box); corners > 0) {
        return corners == 8 ? Allright : Nearest;
    }
    const Vector3Int normal =
        NormalOf(checkDirection == FaceDirection::None ? placement.Direction : checkDirection);
    // A layer one unit thick, just before the box's low side along the normal. For normal (1, 0,
    // 0), a box at (10, 0, 4) of size (3, 2, 5) gives one at (9, 0, 4) of size (1, 2, 5). If that
    // layer touches the room, the element can still be pulled back instead of dropped.
    const IntBounds behind = IntBounds::At(box.min - normal, box.sizeInt() * (1 - normal) + normal);
    return CornersOnCells(behind) > 0 ? Nearest : Drop;
}

bool CSOSpaceGrid::Collider::Overlaps(const IntBounds& bounds) const {
    // The box is worked out at each test, so a collider that has moved need not register again.
    return !obj->Destroyed() && SpacePlaceableObjHelper::GetCSOBounds(obj).Overlap(bounds);
}

void CSOSpaceGrid::AddColisionEvent(const Ref<CObject>& obj, OnCollision callback) {
    // Dead entries are cleared before the search, as erasing afterwards would invalidate its
    // iterator.
    std::erase_if(colliders_, [](const Collider& each) { return each.obj->Destroyed(); });
    // One entry per object: registering again replaces the callback.
    const auto known = std::ranges::find(colliders_, obj, &Collider::obj);
    (known != colliders_.end() ? *known : colliders_.emplace_back()) = {obj, std::move(callback)};
}

bool CSOSpaceGrid::RemoveColisionEvent(const Ref<CObject>& obj) {
    return std::erase_if(colliders_, [&](const Collider& each) { return each.obj == obj; }) > 0;
}

bool CSOSpaceGrid::CheckEventColision(const IntBounds& bounds) const {
    return std::ranges::any_of(colliders_,
                               [&](const Collider& each) { return each.Overlaps(bounds); });
}

void CSOSpaceGrid::CheckColisionEvent(const Ref<CObject>& obj, const IntBounds& bounds) {
    // Gathered first, since a callback may change the registrations.
    ScratchVector<Collider> covered;
    std::ranges::copy_if(colliders_, std::back_inserter(covered),
                         [&](const Collider& each) { return each.Overlaps(bounds); });
    // The copies also mean that a collider unregistered by an earlier callback still gets this
    // event. Its own callback takes precedence over the placement's OnEvent().
    for (const auto& [collider, callback] : covered) {
        if (callback) {
            callback(collider, obj);
        } else if (const auto placement = collider->GetComp<SpacePlacementComponent>()) {
            placement->OnEvent(collider, obj);
        }
    }
}

void CSOSpaceGrid::ShowFurnitureGridCube() {
    // Takes down an earlier view first, so repeated calls do not stack them.
    CloseGridCube();
    debugRoot_ = CreateGridDebugView(EnumName(type_), AllObjects());
}

void CSOSpaceGrid::CloseGridCube() {
    if (debugRoot_) debugRoot_->Destroy();
}

}  // namespace diorama
