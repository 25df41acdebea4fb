#pragma once

#include "base/delegate.h"
#include "engine/scene/behaviour.h"

namespace diorama {

/// A node, or a component that stands for its node. Empty if that is null or destroyed.
struct NodeOf : Ref<engine::Node> {
    template <class Handle>
    NodeOf(const Handle& handle) {
        if (!handle) return;
        if constexpr (std::is_convertible_v<Handle, Ref<engine::Node>>) {
            Ref::operator=(handle);
        } else {
            Ref::operator=(handle->GetNode());
        }
    }
};

/// Each of these does nothing for a target that is null or destroyed.
namespace SceneObjectExtension {

void Show(const NodeOf& target);
void Hide(const NodeOf& target);

/// Scale 1 and scale 0: out of sight, yet still active.
void ScaleShow(const NodeOf& target);
void ScaleHide(const NodeOf& target);

/// Only that node's. An unknown name is ignored.
void Layer(const NodeOf& target, std::string_view layerName);

/// After `delay` seconds of scaled time.
void DestroySceneObj(const NodeOf& target, float delay = 0);

}  // namespace SceneObjectExtension

namespace BehaviourExtension {

/// Calls `action` after `time` seconds of scaled time, unless the behaviour's routines end first.
engine::RoutineHandle Delay(const Ref<engine::Behaviour>& behaviour, float time, Action<> action);

/// That routine, not started.
Routine Delay(float time, Action<> action);

/// Whether it is null, destroyed, or on a node named "null".
bool IsNil(const Ref<engine::Component>& component);

}  // namespace BehaviourExtension
}  // namespace diorama
