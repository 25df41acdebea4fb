#pragma once

#include <memory>
#include <optional>
#include <unordered_map>

#include "base/event.h"
#include "entity/matcher.h"
#include "entity/slot_list.h"

namespace diorama {

/// Entities as they were at one moment. It never changes and is cheap to copy, so a loop over it
/// may create and destroy freely.
class EntityList {
public:
    EntityList() = default;
    explicit EntityList(std::vector<Ref<CObject>> entities)
        : entities_(std::make_shared<const std::vector<Ref<CObject>>>(std::move(entities))) {}

    const Ref<CObject>* begin() const { return entities_ ? entities_->data() : nullptr; }
    const Ref<CObject>* end() const { return begin() + size(); }
    std::size_t size() const { return entities_ ? entities_->size() : 0; }
    bool empty() const { return size() == 0; }

    /// Throws OutOfRangeError if there is no such entity.
    Ref<CObject> operator[](long long index) const;

    using value_type = Ref<CObject>;
    using const_iterator = const Ref<CObject>*;

private:
    std::shared_ptr<const std::vector<Ref<CObject>>> entities_;
};

/// A live query over an entity's descendants; see CObject::GetCollection. An entity joins when it
/// is created or gains a data component, and leaves when it is destroyed or loses one.
class CSOCollection final : public Object {
public:
    Event<const Ref<CObject>&> OnAdd;
    Event<const Ref<CObject>&> OnRemove;

    /// A member's dirty component that the matcher's all-of or any-of names has changed. Only the
    /// components that the member had when it joined are watched.
    Event<const Ref<CObject>&, const Ref<CSODirtyComponent<>>&> OnDirty;

    explicit CSOCollection(CSOMatcher matcher = {}) : matcher_(std::move(matcher)) {}

    /// The members, in the order they joined.
    EntityList ObjectList() const;

    int Count() const { return static_cast<int>(slots_.size()); }
    bool Contains(const Ref<CObject>& entity) const { return slots_.contains(entity.get()); }

private:
    friend class CSOGroup;

    void TryAdd(const Ref<CObject>& entity, bool isSon);
    void Remove(const Ref<CObject>& entity);
    void Recheck(const Ref<CObject>& entity, const Ref<CSODataComponent<>>& lost);
    /// Drops members and subscribers, and tells nobody.
    void Clear();

    void Watch(const Ref<CSODataComponent<>>& component, bool watch);
    void WatchComponentsOf(const CObject& entity, bool watch);
    void OnCompDirty(const Ref<CSODirtyComponent<>>& component);

    CSOMatcher matcher_;
    SlotList<CObject> members_;
    std::unordered_map<const CObject*, int> slots_;
    mutable std::optional<EntityList> list_;
};

}  // namespace diorama
