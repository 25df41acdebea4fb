/*
 * Turns a cell class or a panel type into a short template name, and such a name into the address
 * it is loaded from.
 */
#include "widgets/panels/ui_type_const.h"

#include "services/assets/service_asset_mgr.h"

namespace diorama::UITypeConst {

std::string GetPrefabUrl(const TypeInfo& type) {
    return "commonItem/" + type.Name();
}

std::optional<std::string> GetPrefabUrl(UIType uiType) {
    switch (uiType) {
        case UIType::TestPanel1: return "commonPanel/TestPanel1";
        case UIType::TestPanel2: return "commonPanel/TestPanel2";
        case UIType::TestPanel3: return "commonPanel/TestPanel3";
        case UIType::CommonConfirmPanel2: return "commonPanel/CommonConfirmPanel2";
        // None and Common end here, so a caller checks the result before building a path.
        default: return std::nullopt;
    }
}

std::string GetPrefabPath(std::string_view prefabName) {
    // "commonPanel/TestPanel1" becomes
    // "Assets/LocalShare/ExportBundle/ui/ab_ui_panel/commonPanel/TestPanel1.prefab".
    return fmt::format("Assets/LocalShare/ExportBundle/ui/ab_ui_panel/{}.prefab", prefabName);
}

Ref<engine::Node> Instantiate(std::string_view prefabName) {
    return ServiceAssetMgr::Instance()->Instantiate(GetPrefabPath(prefabName));
}

}  // namespace diorama::UITypeConst
