#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace diorama {

/// The static calls into the host that the bridge stands on. What they throw reaches the caller.
class XBridPipe {
public:
    /// The host's classes: the one that takes frames, and the one for all else.
    static constexpr std::string_view kReceiverClass = "BridgeReceiver";
    static constexpr std::string_view kNativeBridgeClass = "NativeBridge";

    /// Hands one frame to the host.
    static void DoInvoke(const std::string& frame);

    /// Tells the host that the engine runs.
    static void EngineAwakeSignal();

    /// In whatever unit the host measures.
    static std::int64_t FetchNaTotalMemory();
    static std::int64_t FetchNaUsedMemory();

    /// Whether the host counts this device into a sample of that proportion.
    static bool InternalSampleRateHit(int proportion);

    /// The host has no such figure.
    static double InternalFetchApplicationCPU() { return 0; }
};

}  // namespace diorama
