#pragma once

#include <string>

#include "engine/scene/behaviour.h"

namespace diorama {

/// Stands in for the host on a desktop: it posts the bridge's frames in batches to a debug server,
/// and hands the bridge the frames that each answer lists. The heartbeat keeps it asking.
class EditorDebugController final : public engine::Behaviour {
public:
    /// The one that woke last; empty if there is none.
    static Ref<EditorDebugController> Instance();

    /// The debug server's base URL.
    std::string DebugIp() const;

    std::string ip;        ///< Of the debug server.
    bool isDebug = false;  ///< Heeded only on a desktop.

    FIELDS(ip, isDebug)

private:
    void Wake() override;
    void Start() override;
    void OnDestroy() override;

    Routine Relay();
};

}  // namespace diorama
