#pragma once

#include <string>

#include "base/connection.h"
#include "base/json.h"
#include "base/routine.h"
#include "bridge/service_bus.h"
#include "entity/ability.h"

namespace diorama {

/// The zone's answers to the host's module messages. "switchState" says whether the host must
/// open a page of its own for the group it names: only for another group than this one.
class HiveZoneServiceAbility final : public CSOAbilityComponent {
public:
    /// No parameters, or empty ones, get no value; nor does a message of another type.
    Routine OnMessage(std::string msgType, Json msgParams, Ref<ServiceResult> result);
};

/// While active, answers the close of the host's join or edit page of the group by showing the
/// group's details again. Under another module than the hive's, the event is dropped.
class HiveZoneEventAbility final : public CSOAbilityComponent {
private:
    void OnActive(bool active) override;
    void OnJoinEditClose(const Json& body);

    Connection event_;
};

}  // namespace diorama
