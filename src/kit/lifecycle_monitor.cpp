#include "kit/lifecycle_monitor.h"

namespace diorama {

void LifecycleMonitor::OnDestroy() {
    const Event<> destroyed = Destroyed;
    for (Event<>* event : {&Started, &Enabled, &Disabled, &Updated, &LateUpdated, &Destroyed}) {
        event->Clear();
    }
    destroyed();
}

Ref<LifecycleMonitor> GetLifecycleMonitor(const Ref<engine::Node>& node) {
    return node->GetOrAddComponent<LifecycleMonitor>();
}

}  // namespace diorama
