/*
 * Loads a panel's view from the template named after it, destroys it again, and renews a view's
 * cancellation source.
 */
#include "widgets/panels/app_panel.h"

#include "services/assets/service_asset_mgr.h"

namespace diorama {

void AppBasePanel::LoadView() {
    if (viewGObj) return;
    const std::string path = fmt::format("Assets/Arts/Export/UI/{}.prefab", PanelName());
    const Ref<engine::Node> root = ServiceAssetMgr::Instance()->Instantiate(path);
    if (!root) throw Error("the view of {} could not be loaded", PanelName());
    viewGObj = root;
    OnViewLoaded(root);
}

void AppBasePanel::DestroyView() {
    // Emptied before Destroy, so a repeated call skips this block.
    if (const Ref<engine::Node> root = std::exchange(viewGObj, nullptr)) {
        root->Destroy();
        OnCloseAnimFinish();
    }
    CSOPanel::DestroyView();
}

const CancellationSource& AppBasePanelView::CancelTokenResource() {
    // A dying view keeps its cancelled source, so late waits end too.
    if (IsCanceled() && !Dying()) cts_ = {};
    return cts_;
}

}  // namespace diorama
