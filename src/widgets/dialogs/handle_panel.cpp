/*
 * Shows an action sheet whose type decides both the visible buttons and the meaning of the
 * arguments. OnOpen sorts the callbacks into named slots, OnViewStart hands them to the view, and
 * a click closes the sheet before it runs the callback in its button's slot.
 */
#include "widgets/dialogs/handle_panel.h"

namespace diorama {
namespace {

using Slot = Action<> HandleCallbacks::*;

constexpr Slot kReport = &HandleCallbacks::reportCallback;
constexpr Slot kDelete = &HandleCallbacks::deleteCallback;
constexpr Slot kChange = &HandleCallbacks::changeCallback;
constexpr Slot kCancel = &HandleCallbacks::cancelCallBack;

bool Has(HandleType type, HandleType flag) {
    return (static_cast<int>(type) & static_cast<int>(flag)) != 0;
}

/// What the arguments after the type stand for, given how many there are.
std::vector<Slot> SlotsOf(HandleType type, std::size_t given) {
    using enum HandleType;
    // The combined types need enough arguments: All with two gives delete and report, but with one
    // it falls through to the last line, where the Delete flag takes it.
    if (type == All && given >= 2) return {kDelete, kReport};
    if (type == Space && given >= 2) return {kDelete, kChange};
    if (type == ChangeAndCancel && given >= 2) return {kChange, kCancel};
    if (type == SpaceAndCancel && given >= 3) return {kDelete, kChange, kCancel};
    return {Has(type, Delete) ? kDelete : Has(type, Change) ? kChange : kReport};
}

}  // namespace

REGISTER_TYPE(CSOCommonHandlePanelView);

void CSOCommonHandlePanelView::SetData(HandleType type, const HandleCallbacks& callbacks) {
    // Space is 6, so the tests against 2 and 4 show delete and change, and the one against 1 hides
    // report.
    viewRef->DeleteBtn->GetNode()->SetActive(Has(type, HandleType::Delete));
    viewRef->ReportBtn->GetNode()->SetActive(Has(type, HandleType::Report));
    viewRef->ChangeBtn->GetNode()->SetActive(Has(type, HandleType::Change));
    callbacks_ = callbacks;
}

void CSOCommonHandlePanelView::OnStart() {
    Connect(viewRef->CancelBtn, kCancel);
    Connect(viewRef->DeleteBtn, kDelete);
    Connect(viewRef->ReportBtn, kReport);
    Connect(viewRef->ChangeBtn, kChange);
    viewRef->CancelText->SetText("取消");
    viewRef->ReportText->SetText("举报");
    viewRef->DeleteText->SetText("删除");
    viewRef->ChangeText->SetText("换上");
}

void CSOCommonHandlePanelView::Connect(const Ref<engine::Button>& button, Slot callback) {
    const auto choose = [this, callback] {
        if (PanelHasClosed()) return;
        // Read at the click, so OnStart may connect before SetData has run, and copied before
        // Close, since OnViewDestroy empties callbacks_.
        const Action<> chosen = callbacks_.*callback;
        Panel()->Close();
        if (chosen) chosen();
    };
    button->onClick += {this, choose};
}

void CSOCommonHandlePanel::OnOpen(const Args& args) {
    curType_ = GetArg<HandleType>(0);
    int position = 1;
    // The type is argument 0, so it is left out of the count and the callbacks are read from
    // position 1.
    for (const Slot slot : SlotsOf(curType_, args.size() - 1)) {
        callbacks_.*slot = args.GetOr<Action<>>(position++);
    }
}

void CSOCommonHandlePanel::OnViewStart() {
    CallMyView([&](const auto& view) { view->SetData(curType_, callbacks_); });
}

bool CSOCommonHandlePanel::OnEscape() {
    Close();
    return true;
}

}  // namespace diorama
