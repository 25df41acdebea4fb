#pragma once

#include "entity/uniq_key_component.h"
#include "space/grid/placement_grid.h"

namespace diorama {

/// The key under which the world grid files an element.
struct WorldGridUniKeyComponent : UniqKeyComponent {
    using UniqKeyComponent::UniqKeyComponent;
    const std::string& Value() const { return Id_string(); }
};

/// The placement grid of a zone's world, outside its rooms. Its area is one plain box, with no
/// walls and no event colliders, and boxes come from the elements' world placements.
class CSOGrid final : public PlacementGrid {
public:
    /// Frees every box. The area is empty until this is called.
    void SetSpaceGrid(const Vector3Int& minPos, const Vector3Int& maxPos) {
        SetArea({minPos, maxPos});
    }

    const Vector3Int& GridMin() const { return Area().min; }
    const Vector3Int& GridMax() const { return Area().max; }

    /// An element without a world key gets its object id or avatar id as one; with neither, it is
    /// refused.
    bool Add(const Ref<CObject>& obj) override;
    void Remove(const Ref<CObject>& obj) override;

    bool Overlap(const IntBounds& checkBounds) const override {
        return Area().Encapsulates(checkBounds);
    }

    /// Only y can be pinned, and nobody is asked.
    void GetFreeBoundsList(const Vector3Int& size, const Vector3Int& gridLimit, const SpecialCheck&,
                           std::vector<IntBounds>& found) const override;

private:
    IntBounds BoundsOf(const Ref<CObject>& obj) const override;
    bool Intersects(const IntBounds& checkBounds) const override;
};

}  // namespace diorama
