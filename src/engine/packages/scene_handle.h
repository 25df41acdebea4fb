#pragma once

#include "engine/packages/async_operation.h"
#include "engine/scene/scene.h"

namespace engine {

/// The load of a scene by address. The scene is named after its file, and stays if the handle is
/// dropped. If the load fails, the scenes that are loaded stay as they are.
class SceneHandle final : public AsyncOperation {
public:
    SceneHandle(std::string address, LoadMode mode) : address_(std::move(address)), mode_(mode) {}

    /// Empty until it has loaded, and once it is unloaded.
    Ref<Scene> SceneObject() const { return scene_; }

    /// Unloads the scene, or gives up loading it.
    void Unload();

private:
    Routine Run() override;

    std::string address_;
    LoadMode mode_;
    Weak<Scene> scene_;
};

}  // namespace engine
