/*
 * Finds the effect loader on a scene's roots and tells a scene's listeners when it comes into use
 * or goes out of it. The listeners are kept in the scene's own settings, so each scene has a
 * separate list.
 */
#include "look/scene_extends.h"

#include "look/effect_loader.h"

namespace diorama::SceneExtends {

using engine::Scene;

namespace {

struct ActiveChange : Object {
    Event<bool> listeners;
};

Event<bool>& ListenersOf(const Ref<Scene>& scene) {
    return scene->Settings<ActiveChange>().listeners;
}

}  // namespace

Ref<KipEffectLoader> TryGetKipEffectLoader(const Ref<Scene>& scene) {
    return FindOnRoots<KipEffectLoader>(scene);
}

void RegisterActiveChange(const Ref<Scene>& scene, Action<bool> listener) {
    ListenersOf(scene).Add(std::move(listener));
}

void RemoveActiveChangeListener(const Ref<Scene>& scene, const Action<bool>& listener) {
    // Removes one match at a time, so a listener registered twice needs two removals.
    ListenersOf(scene).RemoveFirst(listener);
}

void NotifySceneActive(const Ref<Scene>& scene) {
    ListenersOf(scene)(true);
}

void NotifySceneInactive(const Ref<Scene>& scene) {
    ListenersOf(scene)(false);
}

}  // namespace diorama::SceneExtends

namespace diorama::GameObjectExtends {

Ref<KipEffectLoader> TryGetKipEffectLoader(const Ref<engine::Node>& object) {
    // A null object gives null before its scene is asked for.
    return object ? SceneExtends::TryGetKipEffectLoader(object->GetScene()) : nullptr;
}

}  // namespace diorama::GameObjectExtends
