#pragma once

#include "entity/ability.h"
#include "space/grid/views/grid_view_manager.h"

namespace diorama {

/// On a room: shows the grid lines while it is edited, and the quad under the dragged element.
class SpaceGridViewAbility : public CSOAbilityComponent {
public:
    /// On every floor for FaceY, and otherwise on every wall.
    void ShowGrid(FaceDirection direction);
    void ShowGrid(const Ref<CObject>& furniture) { ShowGrid(GetEntityUseDir(furniture)); }

    /// One step of a drag, once the element has been given that placement: the grids, and unless it
    /// is wholly off the room the quad, green if it may stay there.
    void ShowPlace(const Ref<CObject>& obj, const FurniturePlacement& placement);
    void HidePlace();

    void ShowShader(const Ref<CObject>& obj, const FurniturePlacement& placement, bool isValid);

    /// Its own direction; but a raised cube that rests on nothing uses the walls.
    static FaceDirection GetEntityUseDir(const Ref<CObject>& furniture);

private:
    void OnStart() override;

    Ref<GridViewManager> gridView_;
    Ref<CSOCollection> blocks_;
};

/// The same, for a zone.
class WorldGridViewAbility final : public SpaceGridViewAbility {};

}  // namespace diorama
