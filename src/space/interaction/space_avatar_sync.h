#pragma once

#include <functional>
#include <vector>

#include "entity/ability.h"

namespace diorama {

/// What the avatars of a room tell the room's live sync, which the zone puts on its own room. The
/// zone's sync ability derives this; a room without one syncs nothing.
class SpaceAvatarSyncAbility : public CSOAbilityComponent {
public:
    /// Sends the avatar's exported record; `complete` hears whether the reply was valid.
    virtual void SendModelChange(const Ref<CObject>& avatar,
                                 std::function<void(bool)> complete) = 0;

    /// Sends in one batch the removal of each listed bag furniture, the avatar's seat (interact
    /// type 1, with its sit map) and its exported record.
    virtual void SendAvatarSitOnFurniture(const Ref<CObject>& avatar,
                                          const std::vector<Ref<CObject>>& removedFurnitures) = 0;
};

}  // namespace diorama
