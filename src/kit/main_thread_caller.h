#pragma once

#include <functional>

#include "base/namespaces.h"

namespace diorama {

/// Carries callbacks from any thread to the main one.
class MainThreadCaller {
public:
    /// Safe on any thread. The callback runs in the next Update that starts; what it throws is
    /// dropped.
    static void Put(std::function<void()> callback);

    /// Called by the frame pump.
    static void Update();
};

}  // namespace diorama
