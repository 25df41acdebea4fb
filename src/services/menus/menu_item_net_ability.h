#pragma once

#include "base/connection.h"
#include "bridge/service_bus.h"
#include "entity/ability.h"

namespace diorama {

/// Serves "ResourceDataService" while it is active. The host draws the dress-up and chat pickers
/// itself, but asks for their menus and cards through us: only we know what this build can show,
/// and say so in each card's "is_support".
class MenuItemNetAbility final : public CSOAbilityComponent {
    void OnActive(bool active) override;

    Routine Service(ServiceRequest message, Ref<ServiceResult> result);

    Connection serving_;
};

}  // namespace diorama
