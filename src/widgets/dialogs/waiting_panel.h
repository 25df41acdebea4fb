#pragma once

#include "widgets/bindings/shared_bindings.h"
#include "widgets/panels/app_panel.h"

namespace diorama {

class CSOCommonUIWaitingPanelView final : public AppPanelViewRef<CSOCommonUIWaitingPanelRef> {
public:
    void SetBgVisible(bool visible) const;
};

/// Blocks all touches until its opener closes it. Given the one argument `false`, it does not dim
/// the screen.
class CSOCommonUIWaitingPanel final : public AppPanel<CSOCommonUIWaitingPanelView> {
    void OnOpen(const Args& args) override;
    void OnViewStart() override;

    bool isShowBgVisible_ = true;
};

}  // namespace diorama
