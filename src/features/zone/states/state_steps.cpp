#include "features/zone/states/state_steps.h"

#include <optional>
#include <string>
#include <vector>

#include "bridge/business_track_helper.h"
#include "bridge/host_names.h"
#include "bridge/native_manager.h"
#include "catalog/pavra_schema.pb.h"
#include "entity/ability.h"
#include "entity/dirty_component.h"
#include "entity/entity.h"
#include "entity/state.h"
#include "entity/ui/cso_ui.h"
#include "features/zone/components.h"
#include "features/zone/records.h"
#include "features/zone/zone_module.h"
#include "kit/local_storage.h"
#include "kit/messenger.h"
#include "kit/msg_type.h"
#include "services/data/data_center.h"
#include "services/modules/module_mgr.h"
#include "services/root/my_app.h"
#include "services/users/content_info.h"
#include "services/users/user_info.h"
#include "space/document/element_components.h"
#include "space/document/space_contexts.h"
#include "space/document/space_evt.h"
#include "space/elements/container_components.h"
#include "space/elements/space_audio_ability.h"
#include "space/elements/space_container_ability.h"
#include "space/elements/wall_ornament_abilities.h"
#include "space/elements/wall_ornament_builder.h"
#include "space/interaction/avatar_components.h"
#include "space/interaction/avatar_helper.h"
#include "space/interaction/space_avatar_ability.h"

namespace diorama {

Ref<PersonalZoneModuleParams> ParamsOf(const Ref<CObject>& zone) {
    return zone->GetComp<PersonalZoneModuleDataComponent>()->Params();
}

bool IsPreloading(const Ref<CObject>& zone) {
    const auto preload = zone->GetComp<SpacePreLoadComponent>();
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
