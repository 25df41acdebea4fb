#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "base/connection.h"
#include "base/delegate.h"

namespace base {

/// An ordered list of delegates, the same one allowed more than once. A walk sees the list as it
/// was when the walk began, whatever is added or removed meanwhile, and even if the list itself is
/// freed. Walking allocates nothing: the list is copied only when it changes during a walk.
template <class Signature>
class DelegateList {
public:
    using Listener = Delegate<Signature>;

    /// The listeners at one moment, for a range-for. Orphaned ones may be among them.
    class Snapshot {
    public:
        explicit Snapshot(std::shared_ptr<const std::vector<Listener>> listeners)
            : listeners_(std::move(listeners)) {}
        const Listener* begin() const { return listeners_ ? listeners_->data() : nullptr; }
        const Listener* end() const { return listeners_ ? begin() + listeners_->size() : nullptr; }

    private:
        std::shared_ptr<const std::vector<Listener>> listeners_;
    };

    DelegateList() = default;
    DelegateList(const DelegateList& other) { *this = other; }
    DelegateList(DelegateList&&) noexcept = default;
    DelegateList& operator=(DelegateList&&) noexcept = default;
    DelegateList& operator=(const DelegateList& other) {
        if (slot_ || other.slot_) Slot() = other.slot_ ? *other.slot_ : nullptr;
        return *this;
    }

    /// Appends the listener, unless it is empty.
    void Add(Listener listener) {
        if (!listener) return;
        auto& listeners = Edit(Slot());
        if (listeners.size() == listeners.capacity()) {
            std::erase_if(listeners, [](const Listener& each) { return each.Orphaned(); });
        }
        listeners.push_back(std::move(listener));
    }

    /// Adds the listener for as long as the connection lives. The list may be freed first.
    Connection Connect(Listener listener) {
        Add(listener);
        return Connection([slot = std::weak_ptr(slot_), listener = listener.Identity()] {
            if (const auto alive = slot.lock()) RemoveLast(*alive, listener);
        });
    }

    /// Removes the last equal listener, and tells whether there was one.
    bool Remove(const Listener& listener) { return slot_ && RemoveLast(*slot_, listener); }

    bool RemoveFirst(const Listener& listener) {
        if (!Contains(listener)) return false;
        auto& listeners = Edit(*slot_);
        listeners.erase(std::find(listeners.begin(), listeners.end(), listener));
        return true;
    }

    bool RemoveAll(const Listener& listener) {
        return Contains(listener) && std::erase(Edit(*slot_), listener) > 0;
    }

    void Clear() {
        if (slot_) slot_->reset();
    }

    void operator+=(Listener listener) { Add(std::move(listener)); }
    void operator-=(const Listener& listener) { Remove(listener); }

    bool Contains(const Listener& listener) const {
        const Snapshot listeners = Listeners();
        return std::find(listeners.begin(), listeners.end(), listener) != listeners.end();
    }

    /// Whether nobody is left to call.
    bool Empty() const {
        for (const Listener& listener : Listeners()) {
            if (!listener.Orphaned()) return false;
        }
        return true;
    }

    Snapshot Listeners() const { return Snapshot(slot_ ? *slot_ : nullptr); }

private:
    using Shared = std::shared_ptr<std::vector<Listener>>;

    Shared& Slot() {
        if (!slot_) slot_ = std::make_shared<Shared>();
        return *slot_;
    }

    static std::vector<Listener>& Edit(Shared& listeners) {
        if (!listeners) {
            listeners = std::make_shared<std::vector<Listener>>();
        } else if (listeners.use_count() > 1) {
            listeners = std::make_shared<std::vector<Listener>>(*listeners);
        }
        return *listeners;
    }

    static bool RemoveLast(Shared& shared, const Listener& listener) {
        for (auto index = shared ? shared->size() : 0; index-- > 0;) {
            if ((*shared)[index] != listener) continue;
            auto& listeners = Edit(shared);
            // Its closure dies once the list is whole again, since that may come back here.
            const Listener removed = std::move(listeners[index]);
            listeners.erase(listeners.begin() + index);
            return true;
        }
        return false;
    }

    std::shared_ptr<Shared> slot_;  // Indirect, so that connections can tell when the list is gone.
};

/// Listeners that are called in order. An exception from one ends the call and reaches the caller.
template <class... Args>
class Event : public DelegateList<void(Args...)> {
public:
    void operator()(Args... args) const {
        for (const auto& listener : this->Listeners()) listener(args...);
    }
};

}  // namespace base
