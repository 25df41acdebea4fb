#pragma once

#include <vector>

#include "entity/component.h"
#include "entity/slot_list.h"

namespace diorama {

/// The components of one kind that an entity holds: at most one of each exact class.
class ComponentsContainer {
public:
    CSOBaseComponent* Find(const TypeInfo& type) const {
        if (index_.empty()) return nullptr;
        const int slot = index_[BucketOf(type)].slot;
        return slot < 0 ? nullptr : components_[slot].get();
    }

    template <class T>
    Ref<T> Get() const {
        return static_cast<T*>(Find(TypeOf<T>()));
    }

    /// The first that is a `T`, which may be an interface.
    template <class T>
    Ref<T> GetByBaseClass() const {
        for (int slot = 0; slot < components_.SlotCount(); ++slot) {
            if (Ref<T> found = components_[slot].template As<T>()) return found;
        }
        return nullptr;
    }

    /// Stores the component and runs its add hook. Throws if its class is there already.
    void Add(const Ref<CSOBaseComponent>& component);

    /// Runs the remove hook of the component of that class, drops it and returns it.
    Ref<CSOBaseComponent> Remove(const TypeInfo& type);

    /// Runs every remove hook, with all the components still to be found, and then drops them.
    void Destroy();

    /// See SlotList::ForEach.
    template <class F>
    void ForEach(F&& visit) const {
        components_.ForEach(visit);
    }

private:
    struct Bucket {
        int typeId = -1;
        int slot = -1;
    };

    /// The bucket of that type, or the empty one where it would go.
    std::size_t BucketOf(const TypeInfo& type) const {
        const std::size_t mask = index_.size() - 1;
        std::size_t bucket = type.Id() & mask;
        while (index_[bucket].typeId != type.Id() && index_[bucket].slot >= 0) {
            bucket = (bucket + 1) & mask;
        }
        return bucket;
    }

    void RebuildIndex();

    // An entity has few components of each kind, and the frame walks its abilities.
    SlotList<CSOBaseComponent, 1> components_;
    std::vector<Bucket> index_;  // Open addressing: a power of two, and at most half full.
};

}  // namespace diorama
