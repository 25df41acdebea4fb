#pragma once

#include "base/connection.h"
#include "bridge/service_bus.h"
#include "entity/ability.h"

namespace diorama {

/// Serves "AvatarService" while it is active: the host asks whether the user has dressed up yet.
class AvatarServiceAbility final : public CSOAbilityComponent {
    void OnActive(bool active) override;

    Routine OnAvatarService(ServiceRequest request, Ref<ServiceResult> result);

    Connection serving_;
};

}  // namespace diorama
