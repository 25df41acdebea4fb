#pragma once

#include <vector>

#include "base/any.h"
#include "base/delegate.h"

namespace diorama {

using EvtListener = Action<int, const Args&>;

/// The events that wait for an entity's next update, and who listens for them.
class EvtQueue {
public:
    struct Evt {
        int id = 0;
        Args args;
    };

    void Send(int id, Args args) { queued_.push_back({id, std::move(args)}); }
    bool HasQueued() const { return !queued_.empty(); }

    /// Moves what has been sent so far into `batch`, which is empty.
    void TakeQueued(std::vector<Evt>& batch) { batch.swap(queued_); }

    /// Does nothing if an equal listener is there for that id.
    void AddListener(int id, EvtListener listener);
    void RemoveListener(int id, const EvtListener& listener);

    /// A listener that is added meanwhile is called too, one that is removed is not, and one that
    /// fails is logged.
    void CallListeners(const Evt& evt);

    void Clear();

private:
    struct Subscription {
        int id = 0;
        EvtListener listener;  // Emptied on removal, so that a call under way keeps its place.

        bool operator==(const Subscription&) const = default;
    };

    std::vector<Evt> queued_;
    std::vector<Subscription> subscriptions_;
    int callDepth_ = 0;
};

}  // namespace diorama
