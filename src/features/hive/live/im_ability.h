#pragma once

#include <string>

#include "base/routine.h"
#include "bridge/service_bus.h"
#include "entity/ability.h"

namespace diorama {

/// On the zone, from its start to its removal: receives the relay's hive slot, keeps the group
/// messages whose "targetId" is the zone's group, and hands invites, new official members and
/// departures to `HiveZoneUpdateSpaceAbility`; a dissolution puts the zone in its special state.
/// Whatever the zone's state, a message is handled at once and answered with nothing; one that
/// cannot be read is dropped.
class HiveIMAbility final : public CSOAbilityComponent {
public:
    /// One relayed message: its envelope, as an object or as JSON text.
    Routine OnZoneIMReceive(std::string action, Json param, Ref<ServiceResult> result);

private:
    void OnStart() override;
    void OnRemove() override;

    void Receive(const Json& envelope);
};

}  // namespace diorama
