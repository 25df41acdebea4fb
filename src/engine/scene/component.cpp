#include "engine/scene/component.h"

#include "base/log.h"
#include "engine/scene/node.h"

namespace engine {

Ref<Node> Component::GetNode() const {
    return node_;
}

const std::string& Component::Name() const {
    return node_ ? node_->Name() : EngineObject::Name();
}

void Component::SetEnabled(bool enabled) {
    enabled_ = enabled;
    const Ref pin(this);
    Settle();
}

// A hook may change any of the flags and so come back here; hence each is read afresh.
void Component::Settle() {
    const auto inScene = [this] { return !Dying() && node_ && node_->ActiveInHierarchy(); };
    if (!woke_ && inScene()) {
        woke_ = true;
        Guarded([this] { Wake(); });
    }

    const bool wasRunning = std::exchange(running_, enabled_ && inScene());
    Reschedule();
    if (running_ != wasRunning) Guarded([this] { running_ ? OnEnable() : OnDisable(); });
}

void Component::TearDown() {
    formerNode_ = node_;
    Settle();
    if (woke_) Guarded([this] { OnDestroy(); });
    if (node_) std::erase(node_->components_, this);
}

}  // namespace engine
