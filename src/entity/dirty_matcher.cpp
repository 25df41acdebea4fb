/*
 * Keeps an entity's dirty listeners in one entry for each distinct matcher, and calls them with
 * the components that match. Announce passes on a single component, while AnnounceFlagged gathers
 * those whose flag is set; both end in Call.
 */
#include "entity/dirty_matcher.h"

#include "base/snapshot.h"
#include "entity/cobject.h"
#include "entity/hook_guard.h"

namespace diorama {

void DirtyListenerTable::Add(const DirtyMatcher& matcher, DirtyListener listener) {
    auto entry = std::ranges::find(entries_, matcher, &Entry::matcher);
    if (entry == entries_.end()) entry = entries_.insert(entry, {matcher});
    entry->listeners += std::move(listener);
}

void DirtyListenerTable::Remove(const DirtyMatcher& matcher, const DirtyListener& listener) {
    const auto entry = std::ranges::find(entries_, matcher, &Entry::matcher);
    // The entry stays even without listeners, so the indices of a walk under way still hold.
    if (entry != entries_.end()) entry->listeners.RemoveFirst(listener);
}

void DirtyListenerTable::Clear() {
    std::vector<Entry>().swap(entries_);
}

void DirtyListenerTable::Announce(const Ref<CSODataComponent<>>& component, DirtyType type) const {
    for (std::size_t entry = 0; entry < entries_.size(); ++entry) {
        if (!entries_[entry].matcher.anyof.Contains(component->Type())) continue;
        Call(entry, {&component, 1}, type);
    }
}

void DirtyListenerTable::AnnounceFlagged(const CObject& entity) const {
    for (std::size_t entry = 0; entry < entries_.size(); ++entry) {
        // Gathered anew for each entry, so a flag that an earlier listener sets or clears counts
        // for later entries.
        ScratchVector<Ref<CSODataComponent<>>> flagged;
        for (const TypeInfo* type : entries_[entry].matcher.anyof) {
            const auto component = entity.GetComp(*type).As<CSODirtyComponent<>>();
            if (component && component->IsDirty()) flagged.push_back(component);
        }
        // If a matcher names A and B and only B is flagged, its listeners get one call with B
        // alone.
        if (!flagged.empty()) Call(entry, flagged, DirtyType::Dirty);
    }
}

void DirtyListenerTable::Call(std::size_t entry, DirtyComponents components, DirtyType type) const {
    for (const DirtyListener& listener : entries_[entry].listeners.Listeners()) {
        LoggingFailure([&] { listener(components, type); });
    }
}

}  // namespace diorama
