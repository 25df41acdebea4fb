/*
 * Finds and stores the lights of a lighting preset and of the rig in a scene by LightID, and maps
 * the engine's quality level to a lighting level.
 */
#include "look/effect_item.h"

#include "engine/render/quality_settings.h"

namespace diorama {

OrmelQualityLevel CurrentLightingLevel() {
    return DefinedLevel(static_cast<OrmelQualityLevel>(engine::QualitySettings::Get().Level()));
}

std::string EffectLight::ToJson() const {
    return base::ToJson(*this).dump();
}

const EffectLight* EffectItem::GetLightById(LightID id) const {
    if (id == LightID::MainLight) return &MainLight;
    // The first match wins. The pointer goes into the vector, so appending a light may invalidate
    // it.
    const auto found = std::ranges::find(OtherLights, id, &EffectLight::Type);
    return found == OtherLights.end() ? nullptr : &*found;
}

EffectLight* EffectItem::GetLightById(LightID id) {
    // The cast is sound because `this` is not const here.
    return const_cast<EffectLight*>(std::as_const(*this).GetLightById(id));
}

void EffectItem::SetLight(LightID id, const EffectLight& light) {
    if (id == LightID::MainLight) MainLight = light;
    if (id == LightID::FaceLight) OtherLights.push_back(light);
}

Ref<engine::Light> LightComponent::Of(LightID id) const {
    return (id == LightID::MainLight   ? MainLight
            : id == LightID::FaceLight ? FaceLight
                                       : BackLight)
        .Lock();
}

}  // namespace diorama
