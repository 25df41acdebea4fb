/*
 * Moves lighting presets between assets and the rig in the scene, both ways. Applying hands one
 * preset to the light, volume, rendering and probe controllers and then to a hook for what a
 * subclass adds; saving goes the other way through the same controllers. The level assets choose
 * an entry by quality level, and by time of day where there is one, and pass the call on; empty
 * entries are skipped. The ambient config stands apart and needs no rig.
 */
#include "look/lighting_presets.h"

#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "look/scene_extends.h"

namespace diorama {

using namespace engine;

namespace {

std::vector<OrmelQualityLevel> LevelsToSave(bool saveAll, OrmelQualityLevel preview) {
    using enum OrmelQualityLevel;
    return saveAll ? std::vector{APlus, A, B, C, D} : std::vector{preview};
}

}  // namespace

REGISTER_TYPE(KipReferencesComponent);
REGISTER_TYPE(KipLevelEffectConfig);
REGISTER_TYPE(KipTimeEffectConfig);
REGISTER_TYPE(KipPrefabLevelConfig);
REGISTER_TYPE(KipZorSpaceLevelsConfig);
REGISTER_TYPE(KipLightingConfig);
REGISTER_TYPE(KipLightingComponent);

void KipReferencesComponent::RefreshFloor(const TimeEffectComponent& data) const {
    if (const Ref<Material> material = FloorMaterial()) {
        GroundColors{data.Floor.BaseColor, data.Effect.ShadowColor}.ApplyTo(*material);
    }
}

GroundColors KipReferencesComponent::GetFloorColors() const {
    const Ref<Material> material = FloorMaterial();
    return material ? GroundColors::Of(*material) : GroundColors();
}

Ref<Material> KipReferencesComponent::FloorMaterial() const {
    const Ref<Renderer> renderer = Floor ? Floor->GetComponent<Renderer>() : nullptr;
    return renderer ? renderer->SharedMaterial() : nullptr;
}

void SearchEffectGroup::ApplyDataChange(Ref<KipReferencesComponent> references) {
    if (!references) references = Component.Lock();
    if (!references) return;
    const EffectItem& effect = GetEffect();
    // The same preset is passed twice with a weight of 1, so no second one is mixed in.
    KipLightController::UpdateLights(references->Lights, effect, effect, 1);
    KipVolumeController::Apply(references->GlobalVolume.Lock(), effect.Volume);
    KipRenderingController::Apply(effect.Rendering, effect.Rendering, 1);
    KipProbeController::Apply(effect.ReflectionProbe, references->Probe.Lock(), 1);
    OnApplyDataChange(*references);
}

void SearchEffectGroup::SaveOnEditMode(const KipReferencesComponent& references) {
    EffectItem& effect = GetEffect();
    // For a time preset this writes ShadowColor into the very EffectItem that the calls below go
    // on to fill.
    OnSaveChildData(references);
    KipRenderingController::Save(effect.Rendering);
    KipProbeController::Save(references.Probe.Lock(), effect.ReflectionProbe);
    KipVolumeController::Save(references.GlobalVolume.Lock(), effect.Volume);
    KipLightController::Save(references.Lights, effect);
}

void KipTimeEffectConfig::OnApplyDataChange(const KipReferencesComponent& references) {
    references.RefreshFloor(Data);
}

void KipTimeEffectConfig::OnSaveChildData(const KipReferencesComponent& references) {
    // Without a floor material these are the default colours, and they replace the stored ones.
    const GroundColors colors = references.GetFloorColors();
    Data.Floor.BaseColor = colors.base;
    Data.Effect.ShadowColor = colors.shadow;
}

Ref<KipTimeEffectConfig> KipSpaceDataComponent::operator[](int index) const {
    // The slots must stand in the order of the index constants, which start at 1: index 4 takes
    // element 3, Night; 0 is raised to 1 and gives Monoring, and 9 is lowered to 6 and gives
    // ZoneZorSpace.
    const std::array slots{&Monoring, &Daylight, &Afternoon, &Night, &Daylight2, &ZoneZorSpace};
    return *slots[Clamp(index, MorningIndex, ZoneZorSpaceIndex) - MorningIndex];
}

Ref<KipTimeEffectConfig> KipSpaceDataComponent::GetDefault() const {
    // The first flagged one of these three wins, in this order. Daylight is returned without a
    // look at its flag, and may be null.
    for (const auto& slot : {Monoring, Afternoon, Night}) {
        if (slot && slot->IsDefault) return slot;
    }
    return Daylight;
}

void KipPrefabLevelConfig::ApplyDataChange() const {
    // Stops a level below D before the lookup, which has no way to say that there is no such
    // level.
    if (PreviewQualityLevel < OrmelQualityLevel::D) return;
    if (const auto& entry = (*this)[PreviewQualityLevel]) entry->ApplyDataChange();
}

void KipPrefabLevelConfig::SaveOnEditMode(bool saveAll,
                                          const KipReferencesComponent& references) const {
    for (const OrmelQualityLevel level : LevelsToSave(saveAll, PreviewQualityLevel)) {
        if (const auto& entry = (*this)[level]) entry->SaveOnEditMode(references);
    }
}

void KipZorSpaceLevelsConfig::ApplyDataChangeOnEditor() const {
    const auto slot = (*this)[PreviewQualityLevel][static_cast<int>(PreviewTime)];
    // If the stored rig is gone, the null makes the preset fall back to its own Component.
    if (slot) slot->ApplyDataChange(references_.Lock());
}

void KipZorSpaceLevelsConfig::Refresh(OrmelQualityLevel level) {
    PreviewQualityLevel = level;
    ApplyDataChangeOnEditor();
}

void KipZorSpaceLevelsConfig::SaveOnEditMode(bool saveAll) const {
    const auto rig =
        references_ ? references_.Lock() : SceneExtends::FindOnRoots<KipReferencesComponent>();
    if (!rig) return;
    for (const OrmelQualityLevel level : LevelsToSave(saveAll, PreviewQualityLevel)) {
        const auto slot = (*this)[level][static_cast<int>(PreviewTime)];
        if (slot) slot->SaveOnEditMode(*rig);
    }
}

void KipLightingConfig::Apply() const {
    KipRenderingController::ApplyAmbient(*this, *this, 1);
}

void KipLightingComponent::UpdateAmbient() const {
    if (!LightingConfig) return;
    RenderSettings::Active().ambientIntensity = LightingConfig->SkyBoxIntensity;
    LightingConfig->Apply();
}

}  // namespace diorama
