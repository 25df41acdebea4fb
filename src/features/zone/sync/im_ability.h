#pragma once

#include <string>

#include "base/routine.h"
#include "bridge/service_bus.h"
#include "entity/ability.h"

namespace diorama {

/// While the zone is active, receives the zone's own channel of instant messages: a changed gift
/// in any room has the gifts reloaded. The room's changes are its live sync's.
class PersonalZoneIMAbility final : public CSOAbilityComponent {
public:
    static constexpr int kGiftChanged = 18;

private:
    void OnActive(bool active) override;
    void OnRemove() override;
    Routine OnIMReceive(std::string action, Json envelope, Ref<ServiceResult> result);
    /// From the first page, unless gifts still wait for a box: those fetch more by themselves.
    void ReloadGifts() const;
};

}  // namespace diorama
