#pragma once

#include "engine/scene/behaviour.h"

namespace diorama {

/// Lets an object that is not a component follow the life of a node.
///
///     GetLifecycleMonitor(node)->Updated += {this, &Avatar::Update};
class LifecycleMonitor final : public engine::Behaviour {
public:
    Event<> Started;
    Event<> Enabled;
    Event<> Disabled;
    Event<> Updated;
    Event<> LateUpdated;
    Event<> Destroyed;  ///< The last to be raised. All listeners are then dropped.

private:
    void Start() override { Started(); }
    void OnEnable() override { Enabled(); }
    void OnDisable() override { Disabled(); }
    void Update() override { Updated(); }
    void LateUpdate() override { LateUpdated(); }
    void OnDestroy() override;
};

/// The node's one monitor, which is added on first use.
Ref<LifecycleMonitor> GetLifecycleMonitor(const Ref<engine::Node>& node);

}  // namespace diorama
