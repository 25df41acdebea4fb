/*
 * Fills a question dialog from a list of arguments and runs the caller's action for the button
 * pressed. The panel keeps the arguments until its view starts, then SetData reads them by
 * position. Confirming closes first and calls later; the other buttons call first and close
 * afterwards.
 */
#include "widgets/dialogs/confirm_panel.h"

#include "engine/canvas/layout.h"
#include "entity/ui/cso_ui.h"
#include "kit/timer_utility.h"

namespace diorama {
namespace {

/// Throws InvalidCastError unless the value is null, a text or one of `Others`.
template <class... Others>
std::string TextForm(const Any& value) {
    // The first matching type in Others prints the value, so an int 5 gives "5". With Others empty
    // the fold is false, and only null or a text passes.
    std::string text;
    const bool printed =
        ((value.Is<Others>() && (text = fmt::to_string(value.Get<Others>()), true)) || ...);
    return printed || value.IsNull() ? text : value.Get<std::string>();
}

}  // namespace

REGISTER_TYPE(CSOCommonConfirmPanelView);

void CSOCommonConfirmPanelView::SetData(const Args& args) {
    viewRef->CancelText->SetText("取消");
    viewRef->ConfirmText->SetText("确认");
    viewRef->ContentText->SetText(TextForm(At(args, 0)));
    if (args.size() > 6) {
        const std::string line = TextForm<int, std::int64_t, float, double, bool>(args[6]);
        viewRef->SubContentText->SetText(line);
        viewRef->SubContentText->GetNode()->SetActive(!line.empty());
    }
    confireCallback_ = args.GetOr<Action<>>(1);
    cancelCallback_ = args.GetOr<Action<>>(2);
    // A null here gives an empty caption, not the default set above.
    if (args.size() > 3) viewRef->ConfirmText->SetText(TextForm(args[3]));
    if (args.size() > 4) viewRef->CancelText->SetText(TextForm(args[4]));
    chaCallBack_ = args.GetOr<Action<>>(5);
    engine::RebuildLayout(*viewRef->Root);
}

void CSOCommonConfirmPanelView::OnStart() {
    viewRef->ChaButton->onClick += {this, &CSOCommonConfirmPanelView::ChaBtnClick};
    viewRef->CancelBtn->onClick += {this, &CSOCommonConfirmPanelView::CancelBtnClick};
    viewRef->ConfirmBtn->onClick += {this, &CSOCommonConfirmPanelView::ConfirmBtnClick};
}

void CSOCommonConfirmPanelView::ConfirmBtnClick() {
    if (PanelHasClosed()) return;
    if (confireCallback_) TimerUtility::WaitForEndOfFrame(confireCallback_);
    Panel()->Close();
}

// The callback is a copy, as it may close the panel itself, and OnViewDestroy clears the members.
// For the same reason the panel is checked again before Close.
void CSOCommonConfirmPanelView::Dismiss(Action<> callback) {
    if (!PanelHasClosed() && callback) callback();
    if (!PanelHasClosed()) Panel()->Close();
}

void CSOCommonConfirmPanel::OnViewStart() {
    CallMyView([&](const auto& view) {
        view->SetData(args_);
        view->GetNode()->SetParent(csoui->Layer4(), engine::Keep::World);
    });
}

bool CSOCommonConfirmPanel::OnEscape() {
    Close();
    return true;
}

}  // namespace diorama
