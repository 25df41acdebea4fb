#pragma once

#include <functional>
#include <string>

#include "entity/forward.h"
#include "space/document/space_models.h"

namespace Asset {
class WallTypeInfo;
}

namespace diorama {

/// What the shell lends from the wall containers and the wall ornaments, which are built apart
/// from it. A hook that nobody has set does nothing: a container side then stays empty, and a wall
/// goes without its ornament.
struct ShellHooks {
    /// Builds the container of a block's side from its wall model, links it to the side's slot,
    /// and returns it.
    std::function<Ref<CObject>(const Ref<CObject>& space, const Ref<CObject>& block,
                               const Ref<SpaceBlockModel>& model, bool isLeft,
                               const ::Asset::WallTypeInfo& wallTypeInfo)>
        LoadContainer;
    /// Applies a newer wall model to the container that stands on its side.
    std::function<void(const Ref<CObject>& container, const Ref<SpaceWallModel>& wall)>
        UpdateContainer;
    /// A new container of that asset on that side of the block.
    std::function<void(const Ref<CObject>& block, const std::string& assetId, bool isLeft)>
        CreateContainer;
    /// Removes the container that stands on that side, if there is one.
    std::function<void(const Ref<CObject>& block, bool isLeft)> ContainerRemove;
    /// Builds a wall's ornament as a child of its block. `element` carries the wall's direction
    /// and size.
    std::function<void(const Ref<CObject>& block, const Ref<SpaceWallOrnament>& ornament,
                       const Ref<SpaceElementModel>& element, bool isLeft)>
        LoadWallOrnament;

    static ShellHooks& Get();
};

}  // namespace diorama
