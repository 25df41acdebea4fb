#pragma once

#include <optional>
#include <string>

#include "base/task.h"
#include "bridge/async_service.h"
#include "bridge/business_track_helper.h"
#include "entity/ability.h"
#include "entity/state.h"
#include "features/zone/records.h"

namespace diorama {

/// Loads the zone again in place: after a retry, a cleared ban, or new parameters.
class PersonalZoneRefreshAbility final : public CSOAbilityComponent {
public:
    void OnRefresh(const Ref<CObject>& zone, const Ref<PersonalZoneModuleParams>& params);
    void RefreshZoneData(const Ref<CObject>& zone, Ref<PersonalZoneModuleParams> params);

private:
    Task<> Refresh(Ref<PersonalZoneModuleParams> params);
    /// Whether it had to create the room, which the zone had none of.
    bool Apply(const Ref<ZoneInfoModel>& zoneData);
};

}  // namespace diorama
