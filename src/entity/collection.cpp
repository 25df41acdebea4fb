/*
 * Tracks the entities that a matcher accepts and reports their joining, leaving and component
 * changes as events. `slots_` maps each member to its place in `members_` and answers membership,
 * while `list_` caches a snapshot that every change of membership discards. Subscribers may change
 * the set from inside an event, so the books are settled before they are called.
 */
#include "entity/collection.h"

#include "entity/cobject.h"

namespace diorama {

Ref<CObject> EntityList::operator[](long long index) const {
    const std::span entities(begin(), end());
    return At(entities, index);
}

EntityList CSOCollection::ObjectList() const {
    if (!list_) {
        std::vector<Ref<CObject>> entities;
        entities.reserve(slots_.size());
        members_.ForEach([&](const Ref<CObject>& member) { entities.push_back(member); });
        list_.emplace(std::move(entities));
    }
    return *list_;
}

void CSOCollection::TryAdd(const Ref<CObject>& entity, bool isSon) {
    if (Contains(entity) || !matcher_.Check(entity, isSon) || entity->Destroying()) return;
    slots_.emplace(entity.get(), members_.Add(entity));
    list_.reset();
    OnAdd(entity);
    // A subscriber of OnAdd may have removed the entity again, and watching it then would leave
    // relays on a non-member's components.
    if (Contains(entity)) WatchComponentsOf(*entity, true);
}

void CSOCollection::Remove(const Ref<CObject>& entity) {
    // With the entry taken out first, a nested Remove of the same entity returns at the next line.
    const auto member = slots_.extract(entity.get());
    if (!member) return;
    members_.Take(member.mapped());
    list_.reset();
    WatchComponentsOf(*entity, false);
    // A failing subscriber must not leave the entity half destroyed.
    for (const auto& subscriber : OnRemove.Listeners()) Guarded([&] { subscriber(entity); });
}

void CSOCollection::Recheck(const Ref<CObject>& entity, const Ref<CSODataComponent<>>& lost) {
    if (!Contains(entity)) return;
    // WatchComponentsOf reaches only what GetComp still finds, so the lost component gets its
    // relay taken off here.
    Watch(lost, false);
    if (!matcher_.Check(entity, true)) Remove(entity);
}

void CSOCollection::Clear() {
    slots_.clear();
    members_.Clear();
    list_.reset();
    OnAdd.Clear();
    OnRemove.Clear();
    OnDirty.Clear();
}

void CSOCollection::Watch(const Ref<CSODataComponent<>>& component, bool watch) {
    const auto dirty = component.As<CSODirtyComponent<>>();
    if (!dirty) return;
    const CSODirtyComponent<>::Notice::Listener relay(this, &CSOCollection::OnCompDirty);
    // Taking the relay off first keeps it single: a type in both allof_ and anyof_ comes here
    // twice, yet a change is passed on once.
    dirty->OnDirty -= relay;
    if (watch) dirty->OnDirty += relay;
}

void CSOCollection::WatchComponentsOf(const CObject& entity, bool watch) {
    for (const TypeInfo* type : matcher_.allof_) Watch(entity.GetComp(*type), watch);
    for (const TypeInfo* type : matcher_.anyof_) Watch(entity.GetComp(*type), watch);
}

void CSOCollection::OnCompDirty(const Ref<CSODirtyComponent<>>& component) {
    const Ref<CObject> member = component->owner();
    for (const auto& subscriber : OnDirty.Listeners()) {
        // Asked before each subscriber, since an earlier one may have removed the member.
        if (Contains(member)) Guarded([&] { subscriber(member, component); });
    }
}

}  // namespace diorama
