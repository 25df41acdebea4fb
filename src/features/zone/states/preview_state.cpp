/*
 * Runs the full-screen visit to a zone. Activation sets the centre camera, opens the visit page,
 * checks the zone's state and starts the room's music; exit closes the panels and stops the sound.
 * Between the two, updates turn flags on the zone into moves to the home, edit or gift state.
 * `offlineFlag_` carries one fact from update to exit: whether leaving the state also means that
 * the visitor leaves the room.
 */
#include "features/zone/states/preview_state.h"

#include "catalog/pavra_schema.pb.h"
#include "entity/ui/cso_ui.h"
#include "features/zone/camera/camera.h"
#include "features/zone/components.h"
#include "features/zone/guide/new_user_ability.h"
#include "features/zone/loading/zone_faster.h"
#include "features/zone/moment/moment_ui_ability.h"
#include "features/zone/posing/indicate_panel.h"
#include "features/zone/posing/status_picker.h"
#include "features/zone/states/check_state_ability.h"
#include "features/zone/states/edit_state.h"
#include "features/zone/states/gift_state.h"
#include "features/zone/states/home_state.h"
#include "features/zone/states/state_steps.h"
#include "features/zone/visit/avatar_ability.h"
#include "features/zone/visit/visit_page.h"
#include "features/zone/visit/visit_page_panels.h"
#include "features/zone/zone_module.h"
#include "services/root/my_app.h"
#include "space/document/space_contexts.h"
#include "space/elements/container_components.h"
#include "space/elements/cso_faster.h"
#include "space/elements/space_audio_ability.h"
#include "space/elements/wall_ornament_builder.h"

namespace diorama {

namespace {

/// The room's music as a visit starts: its music wall's playlist, else its background music.
void PlayRoomMusic(const Ref<CObject>& zone) {
    const auto audio = MyApp::GetAbility<SpaceAudioAbilityComponent>();
    const auto spaceId = zone->GetContext<SpaceIdContext>();
    if (!audio || !spaceId) return;
    const Ref<SpaceBgmModel> bgm = FastPersonalZone(zone).PersonalZoneCommonData()->BgmModel;
    audio->SetBgm(spaceId->SpaceId, bgm);
    // With no background music, whatever was playing stops here, before a music wall below may
    // start its own playlist.
    if (!bgm) audio->StopAll();
    for (const auto& ornament : zone->GetCollection<WallOrnamentTypeComponent>()->ObjectList()) {
        if (ornament->Destroyed() || FastWallOrnament(ornament).WallOrnamentType()->Value() !=
                                         ::Asset::WallOrnamentType_Music) {
            continue;
        }
        if (const auto action = ornament->GetComp<ContainerActionComponent>()) {
            // The playlist is started through the wall's action component, not by a call to the
            // audio ability.
            action->SetActionDirty(ContainerActionComponent::ActionName::InitPlayMusic);
        }
        // The first live music wall settles the matter: later ones are not looked at and the
        // background music does not start.
        return;
    }
    // Reached only when the room has no live music wall.
    if (bgm) {
        audio->PlayBgm(spaceId->SpaceId);
    } else {
        audio->StopAll();
    }
}

}  // namespace

void PersonalZonePreviewState::OnEnter(const Args&) {
    if (const auto module = ZoneModule()) {
        // The home state sets this back to None on entry, so the value follows whichever of the
        // two was entered last.
        module->BackState = PersonalZoneBackState::PersonalZonePreviewState;
    }
}

void PersonalZonePreviewState::OnActive(bool active) {
    if (const auto guide = FastPersonalZone(cso).PersonalZoneNewUserAbility()) {
        // The guide hears of both activation and deactivation, hence the call before the early
        // return.
        guide->TryToShowNewUserTips(active);
    }
    if (!active) return;
    EnterCamera<PersonalZoneCameraStateCenter>(cso);
    const auto page = FastPersonalZone(cso).PersonalZonePreviewUIAbility();
    page->OpenUI();
    FastPersonalZone(cso).PersonalZoneCheckStateAbility()->CheckState();
    PlayRoomMusic(cso);
    page->ViewDecorateCardTrack();
}

void PersonalZonePreviewState::OnUpdate() {
    auto& flags = *FastPersonalZone(cso).PersonalZoneStateFlagData();
    // One move at most per update, in the order home, edit, gift. A flag further down the chain is
    // not read once an earlier one matches, so it stays set.
    if (std::exchange(flags.enterHomeState, false)) {
        EnterState<PersonalZoneHomeState>({false});
    } else if (std::exchange(flags.enterEditState, false)) {
        EnterState<PersonalZoneEditState>();
    } else if (std::exchange(flags.enterGiftState, false)) {
        // The visitor stays in the room while choosing a gift.
        offlineFlag_ = false;
        // The flag must be down before this call, since `OnExit` reads it to decide on the online
        // state.
        EnterState<PersonalZoneGiftState>();
    }
}

void PersonalZonePreviewState::OnExit() {
    if (const auto ui = MyApp::UI()) ui->Close<PersonalZonePreviewStatePanel>();
    if (const auto indicate = FastPersonalZone(cso).PersonalZoneIndicateUIAbility()) {
        indicate->CloseIndicateUI();
    }
    if (const auto ui = MyApp::UI()) ui->Close<CSOSpacePostStatusPanel>();
    // Only a visitor goes offline here: the owner is exempt, and so is a visitor who is off to
    // choose a gift.
    if (!IsOwnZone(cso) && offlineFlag_) {
        FastPersonalZone(cso).PersonalZoneAvatarAbility()->SetOnlineState(false);
    }
    if (const auto moment = FastPersonalZone(cso).PersonalZoneSnapshotMomentUIAbility()) {
        moment->CloseUISelf();
    }
    if (const auto audio = MyApp::GetAbility<SpaceAudioAbilityComponent>()) audio->StopAll();
    if (const auto guide = FastPersonalZone(cso).PersonalZoneNewUserAbility())
        guide->TryToHideTips();
    // The exemption lasts for one exit. After a trip to the gift shop and back, leaving for the
    // home state sets the visitor offline as usual.
    offlineFlag_ = true;
}

}  // namespace diorama
