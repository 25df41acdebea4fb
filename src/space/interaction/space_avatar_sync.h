#pragma once

#include <functional>
#include <vector>

#include "entity/ability.h"
#include "space/document/space_models.h"

namespace diorama {

/// What the live sync needs of a furniture that is taken out of the room: its record and whether
/// it was held. It is taken while the furniture still exists, since removal empties the object.
struct RemovedFurniture {
    Ref<SpaceFurnitureModel> Model;  ///< Its export.
    bool IsHoldProp = false;         ///< Its prop is held in the hands, rather than sat on.

    /// Those of the live ones among `furnitures`, in their order.
    static std::vector<RemovedFurniture> Capture(const std::vector<Ref<CObject>>& furnitures);
};

/// What the avatars of a room tell the room's live sync, which the zone puts on its own room. The
/// zone's sync ability derives this; a room without one syncs nothing.
class SpaceAvatarSyncAbility : public CSOAbilityComponent {
public:
    /// Sends the avatar's exported record; `complete` hears whether the reply was valid.
    virtual void SendModelChange(const Ref<CObject>& avatar,
                                 std::function<void(bool)> complete) = 0;

    /// Sends in one batch the removal of each listed bag furniture, captured before it went, the
    /// avatar's seat (interact type 1, with its sit map) and its exported record.
    virtual void SendAvatarSitOnFurniture(const Ref<CObject>& avatar,
                                          const std::vector<RemovedFurniture>& removed) = 0;
};

}  // namespace diorama
