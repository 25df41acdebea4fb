#pragma once

#include <string>

#include "features/hive/forward.h"
#include "widgets/bindings/hive_bindings.h"
#include "widgets/panels/app_panel.h"

namespace diorama {

class HiveSpecialStatePanelView final
    : public AppPanelViewRef<HiveSpecialStatePanelRef, HiveSpecialStatePanel> {
private:
    void OnStart() override;
};

/// The full-screen dead end of the hive: one line that says why the apartment cannot be shown,
/// and a way back out of the module. Argument 0: that line. The back action is left to the module.
class HiveSpecialStatePanel final : public AppPanel<HiveSpecialStatePanelView> {
public:
    const std::string& Message() const { return message_; }

    /// Closes the panel and leaves the module.
    void OnReturn();

    /// Opens one with that text, unless one is open already.
    static void OpenOnce(std::string message);

private:
    void OnOpen(const Args& args) override;
    void OnViewStart() override;

    std::string message_;
};

}  // namespace diorama
