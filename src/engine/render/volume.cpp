/*
 * Finds the settings in force for one type of effect by scanning the enabled volumes, and falls
 * back to one lazily made instance for each type.
 */
#include "engine/render/volume.h"

#include "engine/render/active_list.h"

namespace engine {

REGISTER_TYPE(Volume);

void Volume::OnEnable() {
    ActiveList<Volume>::Add(*this);
}

void Volume::OnDisable() {
    ActiveList<Volume>::Remove(*this);
}

Ref<VolumeComponent> VolumeStack::Get(const TypeInfo& type) {
    Ref<VolumeComponent> best;
    float bestPriority = std::numeric_limits<float>::lowest();
    for (const Ref<Volume>& volume : ActiveList<Volume>::All()) {
        // Only a strictly lower priority is skipped, so the last of equals wins: with priorities
        // 1, 2 and 2, the third volume's component is returned.
        if (volume->priority < bestPriority) continue;
        for (const Ref<VolumeComponent>& component : volume->profile) {
            if (!component || !component->active || component->Type() != type) continue;
            best = component;
            bestPriority = volume->priority;
        }
    }
    if (best) return best;

    Ref<VolumeComponent>& own = Global<VolumeStack>::Get().own_[type.Id()];
    if (!own) own = type.Create().Cast<VolumeComponent>();
    return own;
}

}  // namespace engine
