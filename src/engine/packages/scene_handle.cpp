/*
 * Loads a scene in two stages: Run waits until the bundles that the address needs are on the
 * device, then imports the node and passes it to Scene::Load under the file's stem.
 */
#include "engine/packages/scene_handle.h"

#include "engine/packages/package_system.h"

namespace engine {

void SceneHandle::Unload() {
    Abort(address_ + ": the scene was unloaded");
    if (scene_) scene_->Unload();
}

Routine SceneHandle::Run() {
    PackageSystem& packages = PackageSystem::Get();
    if (const auto download = packages.DownloadNeeds(address_)) {
        while (!Ready(*download)) co_yield WaitForNextFrame();
        if (!download->Succeeded()) throw AssetError("{}: {}", address_, download->LastError());
    }
    scene_ = Scene::Load(Path(address_).stem(), packages.Load<Node>(address_), mode_);
}

}  // namespace engine
