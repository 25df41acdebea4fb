#include "features/zone/states/create_space_state.h"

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
#include "features/zone/hooks.h"
#include "features/zone/loading/load_zone_data_state.h"
#include "features/zone/loading/loading_panel.h"
#include "features/zone/loading/room_builder.h"
#include "features/zone/states/check_state_ability.h"
#include "features/zone/states/service_ability.h"
#include "features/zone/states/state_steps.h"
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

void PersonalZoneCreateSpaceState::OnEnter(const Args& args) {
    SpaceList = args.GetOr<std::vector<Ref<ZoneSpaceModel>>>(0);
    cso->GetAbility<PersonalZoneCreateSpaceElementAbility>()->CreateSpaceElement(SpaceList);
    cso->GetAbility<PersonalZoneCreateCommonElementAbility>()->CreateCommonElement();
    if (!SpaceList.empty()) {
        auto spaceId = cso->GetContext<SpaceIdContext>();
        if (!spaceId) spaceId = cso->AddContext<SpaceIdContext>();
        spaceId->SpaceId = *SpaceList.front()->SpaceId;
    }
    if (!IsPreloading(cso)) ZoneHooks::Get().LoadGiftsAndNotes.Raise(cso);
    allObjs_ = cso->GetCollection<SpaceCreateCompleteFlagComponent>();
}

void PersonalZoneCreateSpaceState::OnUpdate() {
    if (allObjs_ && AllCreated<SpaceCreateCompleteFlagComponent>(*allObjs_)) CreationFinished();
}

void PersonalZoneCreateSpaceState::CreationFinished() {
    allObjs_ = nullptr;
    if (const auto track = cso->GetContext<ZoneTrackContext>();
        track && track->ZoneLoadTrackContext) {
        track->ZoneLoadTrackContext->CP3("success", "success", "");
        track->ZoneLoadTrackContext->CPEnd("success", "success", "");
    }
    const auto params = ParamsOf(cso);
    cso->GetAbility<PersonalZoneCheckStateAbility>()->SwitchState(params);
    SendUIMessage("personalSpaceLoadingCompleted");
    ReportFirstSceneLoaded(params.get());
}

void PersonalZoneCreateSpaceState::OnExit() {
    if (const auto ui = MyApp::UI()) ui->Close<PersonalZoneLoadingPanel>();
}

}  // namespace diorama
