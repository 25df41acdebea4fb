/*
 * Passes the view's life events to its own hooks and to the panel's, each guarded separately so
 * that one failure does not stop the next.
 */
#include "entity/ui/panel_view.h"

#include "entity/hook_guard.h"
#include "entity/ui/panel.h"

namespace diorama {

REGISTER_TYPE(CSOPanelView);
REGISTER_TYPE(CSOUIDetail);

void CSOPanelView::SetPanel(const Ref<CSOPanel>& panel) {
    // Set before the hooks, which may call Panel(); OnDestroy likewise clears it only after them.
    panel_ = panel;
    LoggingFailure([&] { SetUpView(); });
    LoggingFailure([&] { OnAwake(); });
    LoggingFailure([&] { panel->OnViewAwake(); });
}

void CSOPanelView::Start() {
    LoggingFailure([&] { OnStart(); });
    if (const auto panel = panel_) LoggingFailure([&] { panel->OnViewStart(); });
}

void CSOPanelView::OnDestroy() {
    // A view destroyed before it was bound runs no hooks.
    if (!panel_) return;
    LoggingFailure([&] { panel_->OnViewDestroy(); });
    LoggingFailure([&] { OnViewDestroy(); });
    LoggingFailure([&] { CleanUpView(); });
    panel_ = nullptr;
}

}  // namespace diorama
