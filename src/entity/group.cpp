#include "entity/group.h"

#include "entity/cobject.h"

namespace diorama {

Ref<CSOCollection> CSOGroup::GetCollection(const CSOMatcher& matcher) {
    for (int slot = 0; slot < matcherCollections_.SlotCount(); ++slot) {
        if (matcherCollections_[slot]->matcher_ == matcher) return matcherCollections_[slot];
    }
    const auto collection = New<CSOCollection>(matcher);
    for (const auto& entity : theAllCollection_->ObjectList()) {
        collection->TryAdd(entity, IsSon(*entity));
    }
    matcherCollections_.Add(collection);
    return collection;
}

EntityList CSOGroup::Children() {
    if (!children_) {
        std::vector<Ref<CObject>> children;
        theAllCollection_->members_.ForEach([&](const Ref<CObject>& entity) {
            if (IsSon(*entity)) children.push_back(entity);
        });
        children_.emplace(std::move(children));
    }
    return *children_;
}

void CSOGroup::Add(const Ref<CObject>& entity) {
    const bool isSon = IsSon(*entity);
    if (isSon && !theAllCollection_->Contains(entity)) children_.reset();
    theAllCollection_->TryAdd(entity, isSon);
    matcherCollections_.ForEach([&](const auto& collection) { collection->TryAdd(entity, isSon); });
}

void CSOGroup::Remove(const Ref<CObject>& entity) {
    if (IsSon(*entity)) children_.reset();
    theAllCollection_->Remove(entity);
    matcherCollections_.ForEach([&](const auto& collection) { collection->Remove(entity); });
}

void CSOGroup::Recheck(const Ref<CObject>& entity, const Ref<CSODataComponent<>>& lost) {
    matcherCollections_.ForEach([&](const auto& collection) { collection->Recheck(entity, lost); });
}

void CSOGroup::AddUniqKey(CObject& entity, const UniqKeyComponent& component) {
    const auto entry = uniqKeys_.try_emplace(component.Key(), &entity).first;
    if (entry->second.get() != &entity) {
        throw Error("uniqkey global repeated : {}", component.ToString());
    }
}

void CSOGroup::RemoveUniqKey(const CObject& entity, const UniqKeyComponent& component) {
    const auto entry = uniqKeys_.find(component.Key());
    if (entry != uniqKeys_.end() && entry->second.get() == &entity) uniqKeys_.erase(entry);
}

Ref<CObject> CSOGroup::GetChildByKey(const UniqKey& key) const {
    const auto entry = uniqKeys_.find(key);
    return entry == uniqKeys_.end() ? nullptr : entry->second.Lock();
}

void CSOGroup::Destroy() {
    for (const auto& entity : theAllCollection_->ObjectList()) entity->Destroy();
    children_.reset();
    theAllCollection_->Clear();
    matcherCollections_.ForEach([](const auto& collection) { collection->Clear(); });
    matcherCollections_.Clear();
    uniqKeys_.clear();
}

bool CSOGroup::IsSon(const CObject& entity) const {
    return entity.Parent().get() == &owner_;
}

}  // namespace diorama
