/*
 * Files elements twice, by key in an ordered map and by box in an octree, and searches the area
 * for free boxes. Store and Erase keep the two in step, while derived grids say what lies on the
 * area and which box an element has. The searches gather candidates, through Scan or a derived
 * grid's list, and Choose picks one. SetArea empties only the octree, so RestoreAll must follow
 * before the elements can be hit again.
 */
#include "space/grid/placement_grid.h"

#include "base/snapshot.h"
#include "entity/cobject.h"
#include "space/elements/prop_conf_component.h"

namespace diorama {
namespace {

/// The largest footprint, in square grid units, that counts as a small element.
constexpr int kSmallFootprint = 100;

Vector3Int GetNoEmptySize(const Vector3Int& size) {
    return glm::max(size, 1);
}

// Compares axis by axis without turning: a box of 2 by 4 does not cover a footprint of 4 by 2.
bool Covers(const IntBounds& box, const Vector3Int& footprint) {
    return box.sizeInt().x >= footprint.x && box.sizeInt().z >= footprint.z;
}

}  // namespace

PlacementGrid::PlacementGrid() : random_(Random::Shared().Next()) {}

PlacementGrid::~PlacementGrid() = default;

std::vector<Ref<CObject>> PlacementGrid::AllObjects() const {
    std::vector<Ref<CObject>> all;
    for (const auto& [key, obj] : objects_) {
        // A destroyed element stays filed until Erase or RestoreAll drops it, so it is passed over
        // here.
        if (!obj->Destroyed()) all.push_back(obj);
    }
    return all;
}

OverlapType PlacementGrid::OverlapDetail(const IntBounds& checkBounds) const {
    // The stricter test goes first, as a box that lies wholly on the area also has some part on
    // it.
    if (Overlap(checkBounds)) return OverlapType::Allin;
    return Intersects(checkBounds) ? OverlapType::Intersection : OverlapType::Allout;
}

bool PlacementGrid::Check(const IntBounds& bounds) const {
    // Only the first test needs widening here, because the octree widens the boxes it is asked
    // about.
    return Overlap(bounds.Widened()) && !CheckCollide(bounds);
}

Ref<CObject> PlacementGrid::GetColliding(const Vector3Int& point) const {
    const auto* entry = tree_.Find(point);
    return entry ? entry->Obj : nullptr;
}

void PlacementGrid::GetColliding(const IntBounds& blockBounds, std::vector<Ref<CObject>>& overlaps,
                                 std::vector<Ref<CObject>>& cross) const {
    tree_.GetColliding(blockBounds, [&](const Ref<CObject>& obj) {
        const IntBounds box = BoundsOf(obj).Widened();
        // The tree goes by the boxes that were stored, so the present box is tested again.
        if (obj->Destroyed() || !blockBounds.Overlap(box)) return;
        // Intersects is true for a box that sticks out: against a block from 0 to 4, a box from 3
        // to 5 shares 1 unit of its 2 and goes to `cross`.
        auto& list = blockBounds.Intersects(box) ? cross : overlaps;
        if (std::ranges::find(list, obj) == list.end()) list.push_back(obj);
    });
}

std::vector<Ref<CObject>> PlacementGrid::GetMinEntityFromBounds(const IntBounds& bounds) const {
    for (const auto& obj : AllObjects()) {
        const IntBounds box = BoundsOf(obj);
        const bool small = box.size().x * box.size().z <= kSmallFootprint;
        // Only the size of `bounds` matters to this choice, not its position, and the first match
        // in order of adding wins. A footprint of 10 by 10 still counts as small.
        if (small && box.min.y <= 1 && Covers(box, bounds.sizeInt())) return {obj};
    }
    std::vector<Ref<CObject>> all;
    std::vector<Ref<CObject>> cross;
    GetColliding(bounds, all, cross);
    all.insert(all.end(), cross.begin(), cross.end());
    return all;
}

std::optional<IntBounds> PlacementGrid::GetFreeBounds(const Vector3Int& size,
                                                      const Vector3Int& gridLimit,
                                                      const Vector3Int& v3PosNear,
                                                      const SpecialCheck& specialCheck) {
    ScratchVector<IntBounds> free;
    GetFreeBoundsList(GetNoEmptySize(size), gridLimit, specialCheck, free);
    return Choose(free, v3PosNear);
}

int PlacementGrid::GetFreeBoundsNum(const Vector3Int& size, const Vector3Int& gridLimit,
                                    const Vector3Int& v3PosNear) {
    ScratchVector<IntBounds> free;
    GetFreeBoundsList(GetNoEmptySize(size), gridLimit, {}, free);
    int count = 0;
    for (; const auto taken = Choose(free, v3PosNear); ++count) {
        // This also strikes out the box just taken, so the loop ends. The count depends on the
        // choices: of boxes 2 long at 0, 1 and 2, taking 0 leaves 2 and counts two, but taking 1
        // first counts one.
        std::erase_if(free, [&](const IntBounds& box) { return box.Overlap(*taken); });
    }
    return count;
}

std::optional<IntBounds> PlacementGrid::GetFreeFurntrueBounds(const Vector3Int& size) {
    ScratchVector<IntBounds> free;
    for (const auto& [key, obj] : objects_) {
        const auto conf = obj->GetComp<PropConfComponent>();
        if (!conf || conf->GetStackType() != StackType::CanBeChild) continue;
        const IntBounds box = BoundsOf(obj);
        if (!Covers(box, size)) continue;
        // One layer of corners directly above the furniture: if its box ends at y 3, the corners
        // have y 3.
        const IntBounds top{{box.min.x, box.max.y, box.min.z}, box.max + Vector3Int(0, 1, 0)};
        Scan(top, Vector3Int(1), size, free);
    }
    return Choose(free, kNoNearPoint);
}

void PlacementGrid::SetArea(const IntBounds& area) {
    area_ = area;
    tree_ = IntOctree<Ref<CObject>>(area.sizeInt(), area.min);
}

void PlacementGrid::RestoreAll() {
    objects_.EraseIf([](const auto& entry) { return entry.second->Destroyed(); });
    // The tree does not look for duplicates, so it must have been emptied by SetArea or each
    // element would be entered twice.
    for (const auto& [key, obj] : objects_) tree_.Add(obj, BoundsOf(obj));
}

void PlacementGrid::Store(std::string_view key, const Ref<CObject>& obj, const IntBounds& box) {
    // The box must be the one that BoundsOf gives, since Erase looks the entry up by that.
    tree_.Add(obj, box);
    objects_.insert_or_assign(key, obj);
}

void PlacementGrid::Erase(std::string_view key, const Ref<CObject>& obj) {
    // Needs the placement and size that the element was stored with; otherwise the entry would
    // stay in the tree and go on blocking its old box.
    tree_.Remove(obj, BoundsOf(obj));
    objects_.erase(key);
}

void PlacementGrid::Scan(const IntBounds& corners, const Vector3Int& step, const Vector3Int& size,
                         std::vector<IntBounds>& found) const {
    // Each step must be positive, or the loops would not advance.
    for (int x = corners.min.x; x < corners.max.x; x += step.x) {
        for (int y = corners.min.y; y < corners.max.y; y += step.y) {
            // Whatever one box hits, the next ones hit too, until they are past it.
            int blockedUntil = corners.min.z;
            for (int z = corners.min.z; z < corners.max.z; z += step.z) {
                if (z < blockedUntil) continue;
                const IntBounds box = IntBounds::At({x, y, z}, size);
                if (!Overlap(box)) continue;
                if (const auto* hit = tree_.Find(box)) {
                    // The end is exclusive, so a box that starts there only touches the hit. If a
                    // box at z 3 hits something that ends at 7, the corners 4 to 6 are skipped
                    // without a query.
                    blockedUntil = hit->Bounds.max.z;
                } else {
                    found.push_back(box);
                }
            }
        }
    }
}

std::optional<IntBounds> PlacementGrid::Choose(const std::vector<IntBounds>& boxes,
                                               const Vector3Int& near) {
    // Both ways of choosing below need at least one box.
    if (boxes.empty()) return std::nullopt;
    if (near.y < 0) return boxes[random_.Range(0, static_cast<int>(boxes.size()))];
    // Measures from the lowest corner, not the centre. On a tie the earliest box in the list wins.
    return std::ranges::min(boxes, {}, [&](const IntBounds& box) {
        // Doubles keep the differences and their squares from overflowing an int.
        const glm::dvec3 way = glm::dvec3(box.min) - glm::dvec3(near);
        return glm::dot(way, way);
    });
}

}  // namespace diorama
