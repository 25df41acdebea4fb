#pragma once

#include "engine/scene/scene.h"

namespace diorama {

class KipEffectLoader;

namespace SceneExtends {

/// The first `T` on a root of the scene. Children are not searched.
template <class T>
Ref<T> FindOnRoots(const Ref<engine::Scene>& scene = engine::Scene::Active()) {
    if (!scene) return nullptr;
    for (const Ref<engine::Node>& root : scene->Roots()) {
        if (Ref<T> found = root->GetComponent<T>()) return found;
    }
    return nullptr;
}

Ref<KipEffectLoader> TryGetKipEffectLoader(const Ref<engine::Scene>& scene);

/// Listeners hear, in the order in which they came, whether that scene is now the one in use.
void RegisterActiveChange(const Ref<engine::Scene>& scene, Action<bool> listener);
void RemoveActiveChangeListener(const Ref<engine::Scene>& scene, const Action<bool>& listener);
void NotifySceneActive(const Ref<engine::Scene>& scene);
void NotifySceneInactive(const Ref<engine::Scene>& scene);

}  // namespace SceneExtends

namespace GameObjectExtends {

/// The loader on a root of the scene that holds the node; none for a node in no scene.
Ref<KipEffectLoader> TryGetKipEffectLoader(const Ref<engine::Node>& object);

}  // namespace GameObjectExtends
}  // namespace diorama
