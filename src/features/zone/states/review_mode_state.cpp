/*
 * Shows a zone under the centre camera with its own panel on top; activation starts both and exit
 * closes the panel. The state has no update step, so it acts on none of the zone's flags.
 */
#include "features/zone/states/review_mode_state.h"

#include "entity/ui/cso_ui.h"
#include "features/zone/camera/camera.h"
#include "features/zone/states/state_steps.h"
#include "features/zone/visit/visit_page_panels.h"
#include "services/root/my_app.h"

namespace diorama {

void PersonalZoneReviewModeState::OnActive(bool active) {
    if (!active) return;
    EnterCamera<PersonalZoneCameraStateCenter>(cso);
    MyApp::UI()->Open<PersonalZoneReviewModelStatePanel>({cso});
}

void PersonalZoneReviewModeState::OnExit() {
    if (const auto ui = MyApp::UI()) ui->Close<PersonalZoneReviewModelStatePanel>();
}

}  // namespace diorama
