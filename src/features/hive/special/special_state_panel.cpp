/*
 * Holds the text given at opening until the view has started, then writes it into the label; the
 * view wires its button to the way out.
 */
#include "features/hive/special/special_state_panel.h"

#include "entity/ui/cso_ui.h"
#include "services/modules/module_mgr.h"
#include "services/root/my_app.h"

namespace diorama {

REGISTER_TYPE(HiveSpecialStatePanelView);

void HiveSpecialStatePanelView::OnStart() {
    viewRef->ReturnBtn->onClick += {MyPanel(), &HiveSpecialStatePanel::OnReturn};
}

void HiveSpecialStatePanel::OnOpen(const Args& args) {
    message_ = args.GetOr<std::string>(0);
}

void HiveSpecialStatePanel::OnViewStart() {
    CallMyView([&](const auto& view) { view->viewRef->Txt->SetText(message_); });
}

void HiveSpecialStatePanel::OnReturn() {
    Close();
    ModuleMgr::PopModule();
}

void HiveSpecialStatePanel::OpenOnce(std::string message) {
    const auto ui = MyApp::UI();
    // A panel already open keeps its text, and the new message is dropped.
    if (!ui || ui->GetFirst<HiveSpecialStatePanel>()) return;
    ui->Open<HiveSpecialStatePanel>({std::move(message)});
}

}  // namespace diorama
