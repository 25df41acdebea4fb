/*
 * Builds a template's asset path from its name, and instantiates such an asset under a parent.
 */
#include "space/grid/views/edit_templates.h"

#include "base/log.h"
#include "services/assets/service_asset_mgr.h"

namespace diorama::EditTemplates {

std::string PathOf(std::string_view name) {
    return fmt::format(
        "Assets/LocalShare/ExportBundle/ab_effect/ab_effect_zone/default/prefab/{}.prefab", name);
}

Task<Ref<engine::Node>> Instantiate(std::string path, Weak<engine::Node> parent) {
    const auto handle = co_await ServiceAssetMgr::Instance()->LoadHandlerBaseAsync(path);
    // The parent is only held weakly across the load. Its loss ends the task quietly, whereas a
    // failed load is logged.
    if (!parent) co_return nullptr;
    const auto instance = handle ? handle->InstantiateSync(parent.Lock()) : nullptr;
    if (!instance) Log::Warning("Cannot load {}", path);
    co_return instance;
}

}  // namespace diorama::EditTemplates
