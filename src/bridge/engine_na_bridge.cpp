#include "bridge/engine_na_bridge.h"

#include "bridge/x_brid_pipe.h"

namespace diorama {

ServiceBus& EngineNABridge::ServiceBus() {
    if (!serviceBus_) {
        serviceBus_ =
            New<diorama::ServiceBus>(SafePipe::DoInvoke(this, &EngineNABridge::SendInvoke));
    }
    return *serviceBus_;
}

EventBus& EngineNABridge::EventBus() {
    if (!eventBus_) eventBus_ = New<diorama::EventBus>(&ServiceBus());
    return *eventBus_;
}

void EngineNABridge::SendInvoke(const std::string& frame) {
    if (isDebug) return debugFrames_.push_back(frame);
    XBridPipe::DoInvoke(frame);
}

}  // namespace diorama
