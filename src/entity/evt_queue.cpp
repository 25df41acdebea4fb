/*
 * Stores sent events and the subscriptions to them, and calls an event's listeners in the order
 * they were added. Removed subscriptions stay as empty entries until an AddListener outside any
 * call erases them.
 */
#include "entity/evt_queue.h"

#include <algorithm>

#include "base/log.h"

namespace diorama {

void EvtQueue::AddListener(int id, EvtListener listener) {
    // Erasing shifts the indices that CallListeners walks by, so it waits until the outermost call
    // has ended.
    if (callDepth_ == 0) {
        std::erase_if(subscriptions_, [](const Subscription& each) {
            return !each.listener || each.listener.Orphaned();
        });
    }
    Subscription subscription{id, std::move(listener)};
    if (std::ranges::find(subscriptions_, subscription) != subscriptions_.end()) return;
    subscriptions_.push_back(std::move(subscription));
}

void EvtQueue::RemoveListener(int id, const EvtListener& listener) {
    const auto found = std::ranges::find(subscriptions_, Subscription{id, listener});
    if (found != subscriptions_.end()) found->listener = nullptr;
}

void EvtQueue::CallListeners(const Evt& evt) {
    ++callDepth_;
    for (std::size_t index = 0; index < subscriptions_.size(); ++index) {
        if (subscriptions_[index].id != evt.id) continue;
        // Copied, since a listener may add another, and growth would move the one being called.
        const EvtListener listener = subscriptions_[index].listener;
        if (listener) Guarded([&] { listener(evt.id, evt.args); });
    }
    --callDepth_;
}

void EvtQueue::Clear() {
    std::vector<Evt>().swap(queued_);
    std::vector<Subscription>().swap(subscriptions_);
}

}  // namespace diorama
