#pragma once

#include <string>

#include "base/delegate.h"
#include "base/task.h"
#include "widgets/bindings/hive_bindings.h"
#include "widgets/panels/app_panel.h"

namespace diorama {

class CSOHiveConfirmPanel;

class CSOHiveConfirmPanelView final
    : public AppPanelViewRef<CSOHiveConfirmPanelRef, CSOHiveConfirmPanel> {
public:
    /// Fills the texts, then the picture once it has loaded, and lays the body out again a frame
    /// later; the view shows only then, with its picture. Ends early when the view goes.
    Task<> SetData();

private:
    void OnStart() override;
    void OnButtonClick();
    void OnCloseClick();
};

/// The apartment's one-button notice: a title, a text, a picture, the button and a close cross.
/// Arguments: the title, the text, the button's label, the picture's asset path (each a string,
/// anything else counts as none), the button's action and, optionally, the action of every
/// closing. The back action is not its own.
class CSOHiveConfirmPanel final : public AppPanel<CSOHiveConfirmPanelView> {
public:
    struct Model {
        std::string title, content, buttonText, imgUrl;
    };

    const Model& GetModel() const { return model_; }
    /// Runs the button's action, then closes.
    void Submit();

private:
    void OnOpen(const Args& args) override;
    void OnViewStart() override;
    void OnClose() override;

    Model model_;
    Action<> onSubmit_;
    Action<> panelClose_;
};

}  // namespace diorama
