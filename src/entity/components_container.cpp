/*
 * Stores components in slots and finds them by type id through a hash index with linear probing.
 * Adding and removing update both, and they run the component's hooks while it can be found, so a
 * hook may look up its own component or change the container.
 */
#include "entity/components_container.h"

#include <bit>

namespace diorama {

void ComponentsContainer::Add(const Ref<CSOBaseComponent>& component) {
    const TypeInfo& type = component->Type();
    if (Find(type)) throw Error("该类型的component已经存在：{}", type.FullName());

    const int slot = components_.Add(component);
    // Keeps the index at most half full, so that a probe always meets an empty bucket and ends.
    // Three slots need 6 buckets: an index of 4 is rebuilt with 8, which a fourth slot still fits.
    if (components_.SlotCount() * 2 > std::ssize(index_)) {
        RebuildIndex();
    } else {
        index_[BucketOf(type)] = {type.Id(), slot};
    }
    component->Add();
}

Ref<CSOBaseComponent> ComponentsContainer::Remove(const TypeInfo& type) {
    const Ref component(Find(type));
    if (!component) return nullptr;
    component->Remove();

    // Its hooks may have dropped it already, or even put another in its place.
    if (component == Find(type) && !component->Added()) {
        components_.Take(index_[BucketOf(type)].slot);
        // Emptying one bucket would cut probe chains. With 4 buckets, ids 1 and 5 both start at
        // bucket 1 and 5 lands in 2; a bare gap at 1 would hide it.
        RebuildIndex();
    }
    return component;
}

void ComponentsContainer::Destroy() {
    // A remove hook may add a component, which then has to go as well.
    for (bool removedAny = true; std::exchange(removedAny, false);) {
        components_.ForEach([&](const Ref<CSOBaseComponent>& component) {
            if (!component->Books().added || component->Books().removing) return;
            removedAny = true;
            component->Remove();
        });
    }
    index_ = std::vector<Bucket>();
    components_.Clear();
}

void ComponentsContainer::RebuildIndex() {
    // With no slots this gives one empty bucket, so the mask stays valid.
    index_.assign(std::bit_ceil(static_cast<unsigned>(components_.SlotCount()) * 2), {});
    for (int slot = 0; slot < components_.SlotCount(); ++slot) {
        if (const CSOBaseComponent* component = components_[slot].get()) {
            index_[BucketOf(component->Type())] = {component->Type().Id(), slot};
        }
    }
}

}  // namespace diorama
