/*
 * Lookups and a message sender for the zone's states. They keep nothing between calls: each asks
 * the zone or the module manager anew, so a message goes to whichever module is current at that
 * moment.
 */
#include "features/zone/states/state_steps.h"

#include "features/zone/components.h"
#include "features/zone/loading/zone_faster.h"
#include "features/zone/records.h"
#include "features/zone/zone_module.h"
#include "services/modules/module_mgr.h"
#include "space/document/element_components.h"

namespace diorama {

Ref<PersonalZoneModuleParams> ParamsOf(const Ref<CObject>& zone) {
    return FastPersonalZone(zone).PersonalZoneModuleData()->Params();
}

bool IsPreloading(const Ref<CObject>& zone) {
    const auto preload = FastPersonalZone(zone).SpacePreLoad();
    // A zone without the preload component counts as not preloading.
    return preload && preload->Value;
}

Ref<PersonalZoneModuleEntry> ZoneModule() {
    return ModuleMgr::Instance()->CurrentModule<PersonalZoneModuleEntry>();
}

void SendUIMessage(std::string_view type, JsonPayload params) {
    if (const auto module = ModuleMgr::Instance()->CurrentModule()) {
        module->SendUIMessage(type, std::move(params));
    }
}

}  // namespace diorama
