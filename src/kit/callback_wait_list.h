#pragma once

#include <algorithm>
#include <vector>

#include "kit/callback_wait.h"

namespace diorama {

/// A list of completions that is done when all of them are, and valid while all of them are. A null
/// item counts as done. Adding a pending item makes it pending again. It follows its items only
/// while somebody holds it.
template <std::derived_from<ICallbackWait> T = ICallbackWait>
class CallbackWaitList final : public CallbackWait {
public:
    bool IsDone() const override { return std::ranges::all_of(items_, &IsOver); }
    bool IsValid() const override {
        return std::ranges::all_of(items_,
                                   [](const auto& item) { return !item || item->IsValid(); });
    }

    int Count() const { return static_cast<int>(items_.size()); }
    int Done() const { return static_cast<int>(std::ranges::count_if(items_, &IsOver)); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    const Ref<T>& Get(int index) const { return At(items_, index); }
    bool Contains(const Ref<T>& item) const { return IndexOf(item) >= 0; }

    /// -1 if it is not in the list.
    int IndexOf(const Ref<T>& item) const {
        const auto found = std::find(begin(), end(), item);
        return found == end() ? -1 : static_cast<int>(found - begin());
    }

    void Add(Ref<T> item) { Insert(Count(), std::move(item)); }

    void Insert(int index, Ref<T> item) {
        if (index < 0 || index > Count()) ThrowIndexOutOfRange(index, items_.size());
        items_.insert(items_.begin() + index, item);
        Follow(item);
    }

    void AddItems(const std::vector<Ref<T>>& items) {
        items_.insert(items_.end(), items.begin(), items.end());
        for (const Ref<T>& item : items) Follow(item);
    }

    void Set(int index, Ref<T> item) {
        const Ref<T> replaced = std::exchange(At(items_, index), item);
        Follow(item);
        Unfollow(replaced);
    }

    /// Does nothing if there is no such index.
    void RemoveAt(int index) {
        if (index < 0 || index >= Count()) return;
        const Ref<T> removed = std::move(items_[index]);
        items_.erase(items_.begin() + index);
        Unfollow(removed);
    }

    bool Remove(const Ref<T>& item) {
        const int index = IndexOf(item);
        RemoveAt(index);
        return index >= 0;
    }

    void Clear() {
        for (const Ref<T>& item : std::exchange(items_, {})) Unfollow(item);
    }

private:
    static bool IsOver(const Ref<T>& item) { return !item || item->IsDone(); }

    void Follow(const Ref<T>& item) {
        if (!IsOver(item)) item->AddCompleted({this, &CallbackWaitList::CallAll});
    }

    void Unfollow(const Ref<T>& item) {
        if (item && !Contains(item)) item->RemoveCompleted({this, &CallbackWaitList::CallAll});
        CallAll();
    }

    std::vector<Ref<T>> items_;
};

}  // namespace diorama
