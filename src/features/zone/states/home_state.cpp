/*
 * Runs the zone while it is shown as a card: activation opens the card's panel, sets the home
 * camera and reports the view, and each update looks for a request to move on to the preview or
 * gift state. Requests arrive as flags on the zone, raised elsewhere, such as by the panel's
 * button.
 */
#include "features/zone/states/home_state.h"

#include <string>

#include "bridge/business_track_helper.h"
#include "entity/ui/cso_ui.h"
#include "features/zone/camera/camera.h"
#include "features/zone/components.h"
#include "features/zone/guide/new_user_ability.h"
#include "features/zone/loading/loading_panel.h"
#include "features/zone/loading/zone_faster.h"
#include "features/zone/states/check_state_ability.h"
#include "features/zone/states/gift_state.h"
#include "features/zone/states/home_state_panel.h"
#include "features/zone/states/preview_state.h"
#include "features/zone/states/state_steps.h"
#include "features/zone/zone_module.h"
#include "kit/local_storage.h"
#include "services/data/data_center.h"
#include "services/root/my_app.h"
#include "space/elements/zone_gift_components.h"

namespace diorama {

void PersonalZoneHomeState::OnEnter(const Args& args) {
    // The preview state passes false when it returns here. An entry without arguments keeps the
    // last value, which starts as true.
    if (!args.empty()) isSkipTween_ = args.GetOr<bool>(0, true);
    if (const auto module = ZoneModule()) module->BackState = PersonalZoneBackState::None;
}

void PersonalZoneHomeState::OnActive(bool active) {
    if (const auto guide = FastPersonalZone(cso).PersonalZoneNewUserAbility()) {
        // The guide is told of deactivation too, so this call stands above the test of `active`.
        guide->TryToShowNewUserTips(active);
    }
    if (!active) return;
    // A preloading zone gets no panel, but its camera and the steps below still run.
    if (!IsPreloading(cso)) MyApp::UI()->Open<PersonalZoneHomeStatePanel>({cso});
    EnterCamera<PersonalZoneCameraStateHome>(cso, {isSkipTween_});
    if (const auto timeline = FastPersonalZone(cso).PersonalZoneGiftTimeLineData()) {
        timeline->IsFirstShowTimeLine = true;
    }
    const std::string progressKey =
        std::string(kNewUserProgressKey) + DataCenter::Instance()->MyUserId;
    // The key ends in the user's id, so progress is kept per user. A missing entry reads as 0 and
    // counts as not started.
    if (LocalStorage::GetInt(progressKey, 0) == 0) {
        BusinessTrackHelper::ViewWidget(BusinessTrackHelper::Builder()
                                            .SetPage("PageProfileHost")
                                            .SetCard("space_card")
                                            .SetStateId("has_bubble"));
    }
}

void PersonalZoneHomeState::OnUpdate() {
    auto& flags = *FastPersonalZone(cso).PersonalZoneStateFlagData();
    // Preview wins when both flags are set; the gift flag is then not read and stays set for a
    // later update.
    if (std::exchange(flags.enterPreviewState, false)) {
        FastPersonalZone(cso).PersonalZoneCheckStateAbility()->InsertVisitorAvatar();
        EnterState<PersonalZonePreviewState>();
    } else if (std::exchange(flags.enterGiftState, false)) {
        EnterState<PersonalZoneGiftState>();
    }
}

void PersonalZoneHomeState::OnExit() {
    if (const auto ui = MyApp::UI()) ui->Close<PersonalZoneHomeStatePanel>();
    if (const auto guide = FastPersonalZone(cso).PersonalZoneNewUserAbility())
        guide->TryToHideTips();
}

}  // namespace diorama
