/*
 * Shows the special-state panel while this state is active, passing it the zone and the owner id
 * read on entry, and closes it on exit.
 */
#include "features/zone/states/special_state.h"

#include <optional>
#include <string>
#include <vector>

#include "entity/ui/cso_ui.h"
#include "features/zone/states/special_state_panel.h"
#include "features/zone/states/state_steps.h"
#include "services/root/my_app.h"

namespace diorama {

void PersonalZoneSpecialState::OnEnter(const Args& args) {
    spaceId = !args.empty() && args[0].Is<std::string>() ? std::optional(args.Get<std::string>(0))
                                                         : std::nullopt;
}

void PersonalZoneSpecialState::OnActive(bool active) {
    // A zone that is still preloading opens no panel. Without an id, the panel gets an empty owner
    // id.
    if (active && !IsPreloading(cso)) {
        MyApp::UI()->Open<PersonalZoneSpecialStatePanel>({cso, spaceId.value_or("")});
    }
}

void PersonalZoneSpecialState::OnExit() {
    if (const auto ui = MyApp::UI()) ui->Close<PersonalZoneSpecialStatePanel>();
}

}  // namespace diorama
