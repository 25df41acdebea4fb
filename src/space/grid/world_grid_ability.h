#pragma once

#include "space/grid/cso_grid.h"
#include "space/grid/grid_ability_base.h"

namespace diorama {

/// Keeps the elements of a zone that stand outside its rooms, and the rooms themselves, in the
/// world grid. There are no walls here: an element stands on the ground or on another.
class WorldGridAbility : public GridAbilityBase {
public:
    /// Null until the ability starts.
    const Ref<CSOGrid>& Grid() const { return grid_; }
    const Vector3Int& WorldMin() const { return grid_->GridMin(); }
    const Vector3Int& WorldMax() const { return grid_->GridMax(); }

    /// A new grid, without an area.
    void InitSpaceGrid() { grid_ = New<CSOGrid>(); }
    void ClearGrid() { grid_ = nullptr; }
    void SetGridSize(const Vector3Int& min, const Vector3Int& max) {
        grid_->SetSpaceGrid(min, max);
    }

    /// Both give the element a world placement if it has none.
    void LayDownObject(const Ref<CObject>& obj) override;
    void LayDownObject(const Ref<CObject>& obj, const FurniturePlacement& placement) override;
    void CollectObject(const Ref<CObject>& obj) override;

    OverlapType CheckPlacementInWorldSpace(const Ref<CObject>& obj,
                                           const FurniturePlacement& placement) const;

    using GridAbilityBase::GetFreeBounds;

    /// Only for props that may stand on the floor.
    std::optional<BoundsRotDir> GetFreeBounds(::Asset::FaceDirection confDirection,
                                              const Vector3Int& size,
                                              const Vector3Int& v3PosNear = kNoNearPoint,
                                              const SpecialCheck& = {}) override;

    /// Throws NotImplementedError: the world has no event colliders.
    bool CheckEventColision(const IntBounds& bounds) const override;

private:
    void OnStart() override { InitSpaceGrid(); }

    PlacementGrid& GridFor(const Vector3Int&, FaceDirection) const override { return *grid_; }
    bool FacesMatch(int faces, FaceDirection direction) const override;
    Ref<CObject> FindParent(const FurniturePlacement& placement, const IntBounds& probe,
                            bool isNote) const override;

    Ref<CSOGrid> grid_;
};

}  // namespace diorama
