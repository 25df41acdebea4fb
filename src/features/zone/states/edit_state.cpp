#include "features/zone/states/edit_state.h"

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
#include "features/zone/camera/camera.h"
#include "features/zone/components.h"
#include "features/zone/decoration/edit_components.h"
#include "features/zone/decoration/edit_state_panel.h"
#include "features/zone/hooks.h"
#include "features/zone/loading/zone_builder.h"
#include "features/zone/posing/indicate_panel.h"
#include "features/zone/states/preview_state.h"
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

void PersonalZoneEditState::OnEnter(const Args&) {
    cso->GetComp<PersonalZoneBackupDataComponent>()->SetData(
        PersonalZoneBuilder::Export(cso, true, true));
    EnterCamera<PersonalZoneCameraStateEdit>(cso);
    if (const auto spaceId = cso->GetContext<SpaceIdContext>()) {
        if (const auto room = cso->GetChildByKey<SpaceIdDataComponent>(spaceId->SpaceId)) {
            if (const auto avatars = room->GetAbility<SpaceAvatarAbility>()) {
                avatars->AvatarRemoveAll();
            }
        }
    }
    ZoneHooks::Get().RemoveGiftsAndNotes.Raise(cso);
    DataCenter::Instance()->GetVIPInfo();
}

void PersonalZoneEditState::OnActive(bool active) {
    const auto params = cso->GetComp<PersonalZoneEditParamComponent>();
    if (active) {
        MyApp::UI()->Open<PersonalZoneEditStatePanel>({cso, params->GetPanelParams()});
    }
    params->TopGiftId.clear();
}

void PersonalZoneEditState::OnUpdate() {
    auto& flags = *cso->GetComp<PersonalZoneStateFlagDataComponent>();
    if (std::exchange(flags.enterPreviewState, false)) EnterState<PersonalZonePreviewState>();
}

void PersonalZoneEditState::OnExit() {
    if (const auto ui = MyApp::UI()) ui->Close<PersonalZoneEditStatePanel>();
    if (const auto indicate = cso->GetAbility<PersonalZoneIndicateUIAbility>()) {
        indicate->CloseIndicateUI();
    }
}

}  // namespace diorama
