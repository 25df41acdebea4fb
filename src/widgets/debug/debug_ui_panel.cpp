/*
 * Wires the console's buttons and appends text to its field.
 */
#include "widgets/debug/debug_ui_panel.h"

namespace diorama {

REGISTER_TYPE(DebugUIPanelView);

void DebugUIPanelView::OnStart() {
    viewRef->OpenBtn->onClick += {this, &DebugUIPanelView::Show};
    viewRef->CloseBtn->onClick += {this, &DebugUIPanelView::Hide};
    viewRef->ClearBtn->onClick += {this, &DebugUIPanelView::Clear};
}

void DebugUIPanelView::AppendLine(std::string_view text) const {
    // The field itself holds the log, so each append copies all of it, until Clear empties it.
    viewRef->InputTxt->SetText(fmt::format("{}\n{}", viewRef->InputTxt->GetText(), text));
}

void DebugUIPanel::SetText(std::string_view text) const {
    CallMyView([&](const auto& view) { view->AppendLine(text); });
}

}  // namespace diorama
