/*
 * Sets a component's change flag and raises OnDirty, at once or in the dirty pass.
 */
#include "entity/dirty_component.h"

#include "entity/cobject.h"

namespace diorama {

void CSODirtyComponent<>::ForceDirty() {
    dirty_ = true;
    if (CObject* entity = owner().get()) entity->RequestDirtyPass();
}

void CSODirtyComponent<>::ForceDirtyNotice() {
    const Ref self(this);
    if (Started()) OnDirty(self);
    dirty_ = false;
}

void CSODirtyComponent<>::AnnounceIfDirty() {
    // The flag goes down first, so one that a subscriber sets again stays up.
    if (!std::exchange(dirty_, false) || !Started()) return;
    const Ref self(this);
    for (const auto& subscriber : OnDirty.Listeners()) Guarded([&] { subscriber(self); });
}

}  // namespace diorama
