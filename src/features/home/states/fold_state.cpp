#include "features/home/states/fold_state.h"

#include "entity/ui/cso_ui.h"
#include "features/home/components.h"
#include "features/home/lounge/default_panel.h"
#include "services/root/my_app.h"

namespace diorama {

REGISTER_TYPE(HomeFoldState);

void HomeFoldState::OnEnter(const Args& args) {
    const bool immediate = !args.empty() && args[0].TryGet<bool>().value_or(false);
    const auto layout = cso->GetComp<HomeMatchStateComponent>();
    layout->WithAnimate = !immediate;
    layout->SetValue(MatchState::Fold);

    const auto ui = MyApp::UI();
    if (!ui) return;
    if (const auto panel = ui->GetFirst<HomeDefaultPanel>()) {
        panel->ShowFoldHeader(!immediate);
    } else if (const auto opened = ui->Open<HomeDefaultPanel>({cso, immediate}); !immediate) {
        // Opened with the flag, the panel lays itself out folded at once when its view starts.
        opened->ShowFoldHeader(true);
    }
}

}  // namespace diorama
