#include "kit/scene_object_extension.h"

#include "engine/scene/layers.h"

namespace diorama {

void SceneObjectExtension::Show(const NodeOf& target) {
    if (target) target->SetActive(true);
}

void SceneObjectExtension::Hide(const NodeOf& target) {
    if (target) target->SetActive(false);
}

void SceneObjectExtension::ScaleShow(const NodeOf& target) {
    if (target) target->SetLocalScale(Vector3(1));
}

void SceneObjectExtension::ScaleHide(const NodeOf& target) {
    if (target) target->SetLocalScale(Vector3(0));
}

void SceneObjectExtension::Layer(const NodeOf& target, std::string_view layerName) {
    if (target) target->SetLayer(engine::NameToLayer(layerName));
}

void SceneObjectExtension::DestroySceneObj(const NodeOf& target, float delay) {
    if (target) target->Destroy(delay);
}

engine::RoutineHandle BehaviourExtension::Delay(const Ref<engine::Behaviour>& behaviour, float time,
                                                Action<> action) {
    return behaviour->StartRoutine(Delay(time, std::move(action)));
}

Routine BehaviourExtension::Delay(float time, Action<> action) {
    co_yield WaitForGameSeconds{time};
    action();
}

bool BehaviourExtension::IsNil(const Ref<engine::Component>& component) {
    return !NodeOf(component) || component->Name() == "null";
}

}  // namespace diorama
