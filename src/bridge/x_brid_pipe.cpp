/*
 * Makes each request to the host as one static call by class and method name. The names are plain
 * strings that must match the host's, and CallHost's template argument is the type of the answer,
 * left out where none is read.
 */
#include "bridge/x_brid_pipe.h"

#include "engine/platform/platform.h"

namespace diorama {

using engine::Platform;

void XBridPipe::DoInvoke(const std::string& frame) {
    Platform::Get().CallHost(kReceiverClass, "UnityCallNativeWithJson", {frame});
}

void XBridPipe::EngineAwakeSignal() {
    Platform::Get().CallHost(kNativeBridgeClass, "unityEngineInitSuc");
}

std::int64_t XBridPipe::FetchNaTotalMemory() {
    return Platform::Get().CallHost<std::int64_t>(kNativeBridgeClass, "fetchNaTotalMemory");
}

std::int64_t XBridPipe::FetchNaUsedMemory() {
    return Platform::Get().CallHost<std::int64_t>(kNativeBridgeClass, "fetchNaUsedMemory");
}

bool XBridPipe::InternalSampleRateHit(int proportion) {
    return Platform::Get().CallHost<bool>(kNativeBridgeClass, "sampleRateHit", {proportion});
}

}  // namespace diorama
