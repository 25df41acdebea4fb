#include "features/zone/states/special_state.h"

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
#include "features/zone/loading/loading_panel.h"
#include "features/zone/states/state_steps.h"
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

void PersonalZoneSpecialState::OnEnter(const Args& args) {
    spaceId = !args.empty() && args[0].Is<std::string>() ? std::optional(args.Get<std::string>(0))
                                                         : std::nullopt;
}

void PersonalZoneSpecialState::OnActive(bool active) {
    if (active && !IsPreloading(cso)) {
        MyApp::UI()->Open<PersonalZoneSpecialStatePanel>({cso, spaceId.value_or("")});
    }
}

void PersonalZoneSpecialState::OnExit() {
    if (const auto ui = MyApp::UI()) ui->Close<PersonalZoneSpecialStatePanel>();
}

}  // namespace diorama
