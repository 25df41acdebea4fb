#pragma once

#include <functional>
#include <mutex>
#include <vector>

#include "base/namespaces.h"

namespace diorama {

/// Actions that any thread may put and the main thread runs. The lock is held only to append and to
/// swap, so nobody waits for a running action, and both lists keep their storage.
class ActionInbox {
public:
    void Put(std::function<void()> action);

    /// Runs what has been put so far, in order, and tells whether there was anything. What an
    /// action throws is dropped; what it puts waits for the next call.
    bool RunBatch();

    void Clear();

private:
    std::mutex mutex_;
    std::vector<std::function<void()>> waiting_;
    std::vector<std::function<void()>> spare_;
};

}  // namespace diorama
