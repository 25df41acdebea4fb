#pragma once

#include "engine/packages/scene_handle.h"

namespace diorama {

/// Loads and unloads the scenes of the packages, by name.
class SceneFacade {
public:
    static Ref<engine::SceneHandle> LoadSceneAsyc(std::string_view name, engine::LoadMode mode);

    /// A scene that is not loaded is ignored, and a failure is logged. They are done on return.
    static void UnloadScene(const Ref<engine::SceneHandle>& handle);
    static void UnloadScene(std::string_view name);
};

}  // namespace diorama
