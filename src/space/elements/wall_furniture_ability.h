#pragma once

#include <string>
#include <vector>

#include "entity/ability.h"

namespace diorama {

/// What a room's walls ask of its furniture ability, which implements this. A room without one
/// can hold no container.
class IWallFurnitureAbility : public CSOAbilityComponent {
public:
    /// What hangs on that wall of the block.
    virtual std::vector<Ref<CObject>> GetWallFurniture(const Ref<CObject>& block,
                                                       bool isLeft) const = 0;
    /// Takes what hangs on that wall away, and empties its wall slot.
    virtual void RemoveFunitureOnWall(const Ref<CObject>& block, bool isLeft) = 0;
    /// Removes a furniture or a container, and frees what sat on it.
    virtual void FurnitureRemove(const std::string& objectId) = 0;
};

}  // namespace diorama
