/*
 * Registers the toolkit's types and adjusts a volume's effects to a tier.
 */
#include "services/quality/quality_toolkit.h"

#include "engine/scene/scene.h"

namespace diorama {

REGISTER_TYPE(QualityConfig);
REGISTER_TYPE(QualitySettingDebug);

void VolumeSettingChanger::ModifyVolumeSettings(QualityLevel level, Ref<engine::Volume> volume) {
    if (!volume) volume = engine::FindComponent<engine::Volume>();
    if (!volume) return;
    for (const auto& effect : volume->profile) {
        // Effects are recognised by type name, and others keep their state. None ranks below C, so
        // it turns "Bloom" off too.
        const std::string& name = effect->Type().Name();
        if (name == "Bloom") effect->active = level > QualityLevel::C;
        if (name == "ColorAdjustments") effect->active = true;
    }
}

}  // namespace diorama
