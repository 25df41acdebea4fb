/*
 * Shows one of two backdrops, `BgBlack` or `BgNone`, never both, by a flag that OnOpen may change
 * and OnViewStart hands to the view.
 */
#include "widgets/dialogs/waiting_panel.h"

namespace diorama {

REGISTER_TYPE(CSOCommonUIWaitingPanelView);

void CSOCommonUIWaitingPanelView::SetBgVisible(bool visible) const {
    viewRef->BgBlack->SetActive(visible);
    viewRef->BgNone->SetActive(!visible);
}

void CSOCommonUIWaitingPanel::OnOpen(const Args& args) {
    if (args.size() == 1) isShowBgVisible_ = args.Get<bool>(0);
}

void CSOCommonUIWaitingPanel::OnViewStart() {
    CallMyView([&](const auto& view) { view->SetBgVisible(isShowBgVisible_); });
}

}  // namespace diorama
