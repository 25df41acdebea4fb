/*
 * Puts the lounge panel up with its default header, closes the match panel and sets the stage's
 * layout to Home.
 */
#include "features/home/states/default_state.h"

#include "entity/ui/cso_ui.h"
#include "features/home/components.h"
#include "features/home/lounge/default_panel.h"
#include "features/home/match/match_panel.h"
#include "services/root/my_app.h"

namespace diorama {

REGISTER_TYPE(HomeDefaultState);

void HomeDefaultState::OnEnter(const Args& args) {
    // Without an argument the layout is animated, as when the daily limit ends a match;
    // HomeInitState passes true.
    const bool immediate = !args.empty() && args[0].TryGet<bool>().value_or(false);
    const auto ui = MyApp::UI();
    if (ui) {
        if (const auto panel = ui->GetFirst<HomeDefaultPanel>()) {
            panel->ShowDefaultHeader();
        } else {
            ui->Open<HomeDefaultPanel>({cso});
        }
    }
    if (ui) ui->Close<HomeMatchPanel>();
    const auto layout = cso->GetComp<HomeMatchStateComponent>();
    // Set before the value, so that code reacting to the new value already finds the right flag.
    layout->WithAnimate = !immediate;
    layout->SetValue(MatchState::Home);
}

}  // namespace diorama
