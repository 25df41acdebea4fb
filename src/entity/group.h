#pragma once

#include <unordered_map>

#include "entity/collection.h"
#include "entity/uniq_key_component.h"

namespace diorama {

/// An entity's descendants: all of them, the live queries over them and, at a root, their keys.
/// The entity calls each operation on the group of every one of its ancestors, nearest first.
class CSOGroup {
public:
    explicit CSOGroup(const CObject& owner) : owner_(owner) {}

    const Ref<CSOCollection>& GetCollection() const { return theAllCollection_; }
    Ref<CSOCollection> GetCollection(const CSOMatcher& matcher);

    /// The direct children, in the order of the all-collection.
    EntityList Children();

    /// Offers the entity to every collection; it leaves none.
    void Add(const Ref<CObject>& entity);
    void Remove(const Ref<CObject>& entity);
    /// Takes the entity out of the collections that it no longer matches.
    void Recheck(const Ref<CObject>& entity, const Ref<CSODataComponent<>>& lost);

    /// Throws if another entity has that key.
    void AddUniqKey(CObject& entity, const UniqKeyComponent& component);
    /// Leaves the key alone if it is another entity's.
    void RemoveUniqKey(const CObject& entity, const UniqKeyComponent& component);
    Ref<CObject> GetChildByKey(const UniqKey& key) const;

    /// Destroys every descendant and empties the collections.
    void Destroy();

private:
    bool IsSon(const CObject& entity) const;

    const CObject& owner_;
    std::optional<EntityList> children_;
    Ref<CSOCollection> theAllCollection_ = New<CSOCollection>();
    SlotList<CSOCollection> matcherCollections_;
    std::unordered_map<UniqKey, Weak<CObject>, UniqKey::Hash> uniqKeys_;
};

}  // namespace diorama
