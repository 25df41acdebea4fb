/*
 * Moves a panel through its states and ties it to its view. The stack calls the Inner functions,
 * and those that change the status do so before their hook, so the hook already sees the new
 * state. The view comes separately through OnViewLoaded, possibly after the panel has closed.
 */
#include "entity/ui/panel.h"

#include "entity/hook_guard.h"
#include "entity/ui/cso_ui.h"

namespace diorama {

void CSOPanel::Close() {
    // Keeps the panel alive until the last line, as the stack may drop its own reference
    // meanwhile.
    const Ref self(this);
    if (csoui) csoui->ClosePanel(self, true);
    isClosed_ = true;
}

void CSOPanel::DestroyView() {
    view_ = nullptr;
    uiDetail_ = nullptr;
}

void CSOPanel::OnViewLoaded(const Ref<engine::Node>& root) {
    const Ref self(this);
    const auto view = root->GetComponent<CSOPanelView>();
    if (!view) {
        root->Destroy();
        throw Error("the view of {} has no CSOPanelView", PanelName());
    }
    // Stored before the status check, so that an override of DestroyView can find the node it has
    // to destroy.
    view_ = view;
    uiDetail_ = root->GetComponent<CSOUIDetail>();
    if (status_ == CSOPanelStatus::Close) return DestroyView();

    csoui->SetViewParent(root);
    view->SetPanel(self);
    csoui->RefreshMaskIndex();
    // Applies a HideView or ShowView made before there was a node to switch.
    root->SetActive(!viewHidden_);
}

void CSOPanel::OnCloseAnimFinish() const {
    if (csoui) csoui->RefreshMaskIndex();
}

const Any& CSOPanel::Arg(int i) const {
    if (i >= std::ssize(args_)) throw Error("{}:GetArg：参数为空，或越界", PanelName());
    return At(args_, i);
}

void CSOPanel::SetViewHidden(bool hidden) {
    if (std::exchange(viewHidden_, hidden) == hidden) return;
    if (view_) view_->GetNode()->SetActive(!hidden);
}

bool CSOPanel::WantsMask() const {
    return uiDetail_ && uiDetail_->HasBgMask && !viewHidden_;
}

void CSOPanel::InnerOpen(Args args) {
    args_ = std::move(args);
    LoggingFailure([&] { OnOpen(args_); });
}

void CSOPanel::InnerPause() {
    status_ = CSOPanelStatus::Pause;
    LoggingFailure([&] { OnPause(); });
}

void CSOPanel::InnerResume() {
    status_ = CSOPanelStatus::Open;
    LoggingFailure([&] { OnResume(); });
}

void CSOPanel::InnerClose() {
    status_ = CSOPanelStatus::Close;
    LoggingFailure([&] { OnClose(); });
}

}  // namespace diorama
