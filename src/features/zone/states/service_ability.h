#pragma once

#include <string>

#include "base/routine.h"
#include "bridge/service_bus.h"
#include "entity/ability.h"

namespace diorama {

/// Answers the host's messages to the zone's page.
class PersonalZoneServiceAbility final : public CSOAbilityComponent {
public:
    /// Runs to its end; `result->Value` is the reply, if it sets one.
    Routine OnMessage(std::string msgType, Json msgParams, Ref<ServiceResult> result);

private:
    bool ChangeCameraFov(const TypeInfo* state);
    void OnlineListChange(const Json& params);
    void CheckSpaceLoadingCompleted() const;
};

}  // namespace diorama
