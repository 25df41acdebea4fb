#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/ordered_map.h"
#include "base/random.h"
#include "space/grid/grid_ability.h"
#include "space/grid/int_octree.h"

namespace diorama {

/// What a room's grids and the world's have in common: which boxes are taken by which elements, and
/// the search for a free one. An element is found by its present box, so it is taken off before its
/// placement or size changes and put back afterwards. An empty axis of a box counts as one unit.
///
/// A search's `gridLimit` has 1 on the axis that is pinned: x for the X walls, else y for the
/// floor, else z for the Z walls; with none, the whole volume is searched.
class PlacementGrid : public Object {
public:
    ~PlacementGrid() override;

    /// False, and nothing changes, if its box is off the area or taken.
    virtual bool Add(const Ref<CObject>& obj) = 0;
    virtual void Remove(const Ref<CObject>& obj) = 0;

    bool Have(std::string_view objId) const { return objects_.Find(objId) != nullptr; }
    /// In the order they were added.
    std::vector<Ref<CObject>> AllObjects() const;

    /// The box round the whole area.
    const IntBounds& Area() const { return area_; }

    /// Whether the box lies on the area.
    virtual bool Overlap(const IntBounds& checkBounds) const = 0;
    OverlapType OverlapDetail(const IntBounds& checkBounds) const;

    /// Whether the box hits an element.
    bool CheckCollide(const IntBounds& checkBounds) const { return tree_.IsColliding(checkBounds); }

    /// Whether the box lies on the area and is free.
    bool Check(const IntBounds& bounds) const;

    bool IsColliding(const Vector3Int& point) const { return tree_.IsColliding(point); }
    Ref<CObject> GetColliding(const Vector3Int& point) const;

    /// Appends the elements wholly inside the box to `overlaps` and those across its boundary to
    /// `cross`, each once. A drag asks this every step, so the lists are the caller's to reuse.
    void GetColliding(const IntBounds& blockBounds, std::vector<Ref<CObject>>& overlaps,
                      std::vector<Ref<CObject>>& cross) const;

    /// What to clear away to make room for that box: one small element near the floor whose
    /// footprint is large enough, or else all that the box meets.
    std::vector<Ref<CObject>> GetMinEntityFromBounds(const IntBounds& bounds) const;

    /// The free box of that size that is nearest to the point, or with kNoNearPoint any.
    std::optional<IntBounds> GetFreeBounds(const Vector3Int& size, const Vector3Int& gridLimit,
                                           const Vector3Int& v3PosNear,
                                           const SpecialCheck& specialCheck = {});

    /// How many fit if each is chosen as above.
    int GetFreeBoundsNum(const Vector3Int& size, const Vector3Int& gridLimit,
                         const Vector3Int& v3PosNear);

    /// Appends every free box, by x, then y, then z.
    virtual void GetFreeBoundsList(const Vector3Int& size, const Vector3Int& gridLimit,
                                   const SpecialCheck& specialCheck,
                                   std::vector<IntBounds>& found) const = 0;

    /// Any free box on top of a furniture whose stack type is exactly `CanBeChild`.
    std::optional<IntBounds> GetFreeFurntrueBounds(const Vector3Int& size);

protected:
    PlacementGrid();

    /// The element's present box.
    virtual IntBounds BoundsOf(const Ref<CObject>& obj) const = 0;
    /// Whether some of the box lies on the area.
    virtual bool Intersects(const IntBounds& checkBounds) const = 0;

    /// Empties the octree. The elements stay filed under their keys.
    void SetArea(const IntBounds& area);
    /// Stores them again at their present boxes, unchecked, and forgets the destroyed.
    void RestoreAll();

    void Store(std::string_view key, const Ref<CObject>& obj, const IntBounds& box);
    void Erase(std::string_view key, const Ref<CObject>& obj);

    /// Appends the free boxes on the area whose lowest corner lies in `corners`, at those steps.
    void Scan(const IntBounds& corners, const Vector3Int& step, const Vector3Int& size,
              std::vector<IntBounds>& found) const;

private:
    std::optional<IntBounds> Choose(const std::vector<IntBounds>& boxes, const Vector3Int& near);

    IntBounds area_;
    IntOctree<Ref<CObject>> tree_;
    OrderedMap<std::string, Ref<CObject>> objects_;
    Random random_;
};

}  // namespace diorama
