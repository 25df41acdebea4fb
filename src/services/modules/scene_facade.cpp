/*
 * Turns a scene's bare name into its package path for loading, and unloads scenes inside Guarded,
 * so that a failed unload does not reach the caller.
 */
#include "services/modules/scene_facade.h"

#include "base/log.h"
#include "engine/packages/package_system.h"
#include "services/boot/app_boot_path_utility.h"

namespace diorama {

constexpr int kScenePriority = 100;

Ref<engine::SceneHandle> SceneFacade::LoadSceneAsyc(std::string_view name, engine::LoadMode mode) {
    // The name "Home" gives AB_ScenesPath followed by "/Home.scene".
    return engine::PackageSystem::Get().LoadSceneAsync(
        fmt::format("{}/{}.scene", AppBootPathUtility::AB_ScenesPath, name), mode, kScenePriority);
}

void SceneFacade::UnloadScene(const Ref<engine::SceneHandle>& handle) {
    Guarded([&] { handle->Unload(); });
}

void SceneFacade::UnloadScene(std::string_view name) {
    if (const auto scene = engine::Scene::Find(name)) Guarded([&] { scene->Unload(); });
}

}  // namespace diorama
