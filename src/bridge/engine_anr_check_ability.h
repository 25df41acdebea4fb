#pragma once

#include "bridge/service_bus.h"
#include "entity/ability.h"

namespace diorama {

/// Answers the probe by which the host tells that our main thread has not hung.
class EngineANRCheckAbility final : public CSOAbilityComponent {
private:
    void OnAdd() override;
    Routine Recive(ServiceRequest request, Ref<ServiceResult> result);
};

}  // namespace diorama
