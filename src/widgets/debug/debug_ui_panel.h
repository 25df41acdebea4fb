#pragma once

#include "widgets/bindings/shared_bindings.h"
#include "widgets/panels/app_panel.h"

namespace diorama {

class DebugUIPanelView final : public AppPanelViewRef<DebugUIPanelRef> {
public:
    /// Adds a line below the others.
    void AppendLine(std::string_view text) const;

private:
    void OnStart() override;
    void Show() const { viewRef->InputTxt->GetNode()->SetActive(true); }
    void Hide() const { viewRef->InputTxt->GetNode()->SetActive(false); }
    void Clear() const { viewRef->InputTxt->SetText(""); }
};

/// An on-screen log console for developers: other code appends lines to it while it is open.
/// Nothing in the app opens it.
class DebugUIPanel final : public AppPanel<DebugUIPanelView> {
public:
    /// Appends "\n" and the text to the console; nothing until its view has loaded.
    void SetText(std::string_view text) const;
};

}  // namespace diorama
