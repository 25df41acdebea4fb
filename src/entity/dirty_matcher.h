#pragma once

#include <span>

#include "base/event.h"
#include "entity/dirty_component.h"
#include "entity/type_set.h"

namespace diorama {

/// The exact classes of data component that a dirty listener wants to hear of.
struct DirtyMatcher {
    TypeSet anyof;

    template <class... Components>
    static DirtyMatcher AnyOf() {
        static_assert((std::is_base_of_v<CSODataComponent<>, Components> && ...));
        return {TypeSet::Of<Components...>()};
    }

    bool operator==(const DirtyMatcher&) const = default;
};

/// The components that a notice is about. Valid only during the call.
using DirtyComponents = std::span<const Ref<CSODataComponent<>>>;
using DirtyListener = Action<DirtyComponents, DirtyType>;

/// An entity's dirty listeners, by matcher. A failing listener is logged and the others still run.
class DirtyListenerTable {
public:
    void Add(const DirtyMatcher& matcher, DirtyListener listener);
    void Remove(const DirtyMatcher& matcher, const DirtyListener& listener);
    void Clear();

    /// Tells those whose matcher names the component that it was added or removed.
    void Announce(const Ref<CSODataComponent<>>& component, DirtyType type) const;

    /// Hands each listener those of its matcher's components that are flagged on `entity`.
    void AnnounceFlagged(const CObject& entity) const;

private:
    struct Entry {
        DirtyMatcher matcher;
        Event<DirtyComponents, DirtyType> listeners;
    };

    void Call(std::size_t entry, DirtyComponents components, DirtyType type) const;

    std::vector<Entry> entries_;  // Walked by index: a listener may add to it, or clear it.
};

}  // namespace diorama
