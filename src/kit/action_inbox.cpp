/*
 * Passes work between threads with two lists: Put fills one under the lock, and RunBatch swaps it
 * out and runs it unlocked.
 */
#include "kit/action_inbox.h"

#include "kit/auto_try_catch.h"

namespace diorama {

void ActionInbox::Put(std::function<void()> action) {
    const std::scoped_lock lock(mutex_);
    waiting_.push_back(std::move(action));
}

bool ActionInbox::RunBatch() {
    auto batch = std::move(spare_);
    {
        const std::scoped_lock lock(mutex_);
        if (!waiting_.empty()) batch.swap(waiting_);
    }
    const bool any = !batch.empty();
    for (const auto& action : batch) {
        if (action) AutoTryCatch::TryCatchFuncation(action);
    }
    // Destroys the captures but keeps the storage, which goes back to spare_ for the next swap.
    batch.clear();
    spare_ = std::move(batch);
    return any;
}

void ActionInbox::Clear() {
    std::vector<std::function<void()>> dropped;  // Outlives the lock: a capture's end may call Put.
    const std::scoped_lock lock(mutex_);
    dropped.swap(waiting_);
}

}  // namespace diorama
