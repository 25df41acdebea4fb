/*
 * Shows the gift shop over a zone: entry picks the tab, activation opens the panel and the gift
 * camera, and exit closes the panel and hides the gift box grid. The update polls a flag on the
 * zone to learn when to return to the preview state.
 */
#include "features/zone/states/gift_state.h"

#include <utility>

#include "entity/ui/cso_ui.h"
#include "features/zone/camera/camera.h"
#include "features/zone/components.h"
#include "features/zone/gifts/gift_state_panel.h"
#include "features/zone/loading/zone_faster.h"
#include "features/zone/states/preview_state.h"
#include "features/zone/states/state_steps.h"
#include "services/root/my_app.h"
#include "space/elements/zone_gift_components.h"

namespace diorama {

void PersonalZoneGiftState::OnEnter(const Args& args) {
    // An entry without arguments keeps the tab as it stands; a first argument of another type
    // selects Effect.
    if (args.empty()) return;
    defaultMenu_ = args[0].Is<PersonalZoneGiftStateMenu>()
                       ? args[0].Get<PersonalZoneGiftStateMenu>()
                       : PersonalZoneGiftStateMenu::Effect;
}

void PersonalZoneGiftState::OnActive(bool active) {
    if (!active) return;
    MyApp::UI()->Open<PersonalZoneGiftStatePanel>({cso, defaultMenu_});
    // The next entry opens on the effect tab unless it says otherwise.
    defaultMenu_ = PersonalZoneGiftStateMenu::Effect;
    EnterCamera<PersonalZoneCameraStateGift>(cso);
}

void PersonalZoneGiftState::OnUpdate() {
    auto& flags = *FastPersonalZone(cso).PersonalZoneStateFlagData();
    // The exchange reads and clears the flag in one step, so one request causes one transition.
    if (std::exchange(flags.enterPreviewState, false)) EnterState<PersonalZonePreviewState>();
}

void PersonalZoneGiftState::OnExit() {
    if (const auto ui = MyApp::UI()) ui->Close<PersonalZoneGiftStatePanel>();
    if (const auto grid = FastPersonalZone(cso).PersonalZoneGiftBoxGridData()) {
        grid->SetIsShow(false);
    }
}

}  // namespace diorama
