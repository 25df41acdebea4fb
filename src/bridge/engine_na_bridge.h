#pragma once

#include <string>
#include <vector>

#include "bridge/event_bus.h"
#include "bridge/service_bus.h"
#include "kit/singleton.h"

namespace diorama {

/// Owns the two buses, each made by its first user, and carries their frames to the host. Features
/// go through NativeManager.
class EngineNABridge final : public Singleton<EngineNABridge> {
public:
    diorama::ServiceBus& ServiceBus();
    diorama::EventBus& EventBus();

    /// The frames that were held back since the last call, oldest first.
    std::vector<std::string> TakeDebugFrames() { return std::exchange(debugFrames_, {}); }

    /// While set, frames are held back for EditorDebugController instead of going to the host.
    bool isDebug = false;

private:
    void SendInvoke(const std::string& frame);

    Ref<diorama::ServiceBus> serviceBus_;
    Ref<diorama::EventBus> eventBus_;
    std::vector<std::string> debugFrames_;
};

}  // namespace diorama
