#pragma once

#include <optional>

#include "look/rig_controllers.h"

namespace diorama {

/// Names the parts of a rig, for the presets that are applied to it. Each may be missing.
class KipReferencesComponent final : public engine::Component {
public:
    /// Changes the floor's shared material.
    void RefreshFloor(const TimeEffectComponent& data) const;

    /// White without a floor.
    GroundColors GetFloorColors() const;

    LightComponent Lights;
    Weak<engine::Volume> GlobalVolume;
    Weak<engine::ReflectionProbe> Probe;
    Weak<engine::Node> Floor;

    FIELDS(Lights, GlobalVolume, Probe, Floor)

private:
    Ref<engine::Material> FloorMaterial() const;
};

/// An asset that holds one preset.
class SearchEffectGroup : public Object {
public:
    virtual EffectItem& GetEffect() = 0;

    /// Applies it to `references`, or else to `Component`; with neither, nothing happens.
    void ApplyDataChange(Ref<KipReferencesComponent> references = nullptr);

    /// The inverse: takes the preset from the rig as it stands.
    void SaveOnEditMode(const KipReferencesComponent& references);

    Weak<KipReferencesComponent> Component;

private:
    virtual void OnApplyDataChange(const KipReferencesComponent&) {}
    virtual void OnSaveChildData(const KipReferencesComponent&) {}
};

/// The preset of one quality level.
class KipLevelEffectConfig final : public SearchEffectGroup {
public:
    EffectItem& GetEffect() override { return Effect; }

    EffectItem Effect;
    FIELDS(Effect)
};

/// The preset of one time of day, which also colours the floor.
class KipTimeEffectConfig final : public SearchEffectGroup {
public:
    EffectItem& GetEffect() override { return Data.Effect; }

    bool IsDefault = false;
    TimeEffectComponent Data;
    FIELDS(IsDefault, Data)

private:
    void OnApplyDataChange(const KipReferencesComponent& references) override;
    void OnSaveChildData(const KipReferencesComponent& references) override;
};

/// A slot for each time of day. Any may be empty.
struct KipSpaceDataComponent {
    static constexpr int MorningIndex = 1, DaylightIndex = 2, AfternoonIndex = 3, NightIndex = 4,
                         Daylight2Index = 5, ZoneZorSpaceIndex = 6;

    /// An index out of range gives the nearest slot.
    Ref<KipTimeEffectConfig> operator[](int index) const;
    Ref<KipTimeEffectConfig> GetDefault() const;

    Ref<KipTimeEffectConfig> Monoring, Daylight, Afternoon, Night, Daylight2, ZoneZorSpace;
    FIELDS(Monoring, Daylight, Afternoon, Night, Daylight2, ZoneZorSpace)
};

/// An asset with an `Entry` for each quality level.
template <class Entry>
struct LevelsConfig : Object {
    const Entry& operator[](OrmelQualityLevel level) const {
        const std::array entries{&LevelD, &LevelC, &LevelB, &LevelA, &LevelAPlus};
        return *entries[static_cast<int>(DefinedLevel(level))];
    }

    Entry LevelD, LevelC, LevelB, LevelA, LevelAPlus;
    OrmelQualityLevel PreviewQualityLevel = OrmelQualityLevel::APlus;
    FIELDS(LevelD, LevelC, LevelB, LevelA, LevelAPlus, PreviewQualityLevel)
};

struct KipPrefabLevelConfig final : LevelsConfig<Ref<KipLevelEffectConfig>> {
    /// Applies the preview level to the rig that its entry was last given.
    void ApplyDataChange() const;

    /// Takes the preview level's preset, or all five, from the rig.
    void SaveOnEditMode(bool saveAll, const KipReferencesComponent& references) const;
};

/// A preset for each quality level and time of day.
class KipZorSpaceLevelsConfig final : public LevelsConfig<KipSpaceDataComponent> {
public:
    KipZorSpaceLevelsConfig() { PreviewQualityLevel = CurrentLightingLevel(); }

    void UpdateReferenceComponent(const Ref<KipReferencesComponent>& rig) { references_ = rig; }

    /// Applies the preview level and time to that rig.
    void ApplyDataChangeOnEditor() const;
    void Refresh(OrmelQualityLevel level);

    /// Takes the preview time of the preview level, or of all five, from that rig; or else from the
    /// first on a root of the active scene.
    void SaveOnEditMode(bool saveAll) const;

    WeatherTime PreviewTime = WeatherTime::Daylight;
    FIELDS((LevelsConfig), PreviewTime)

private:
    Weak<KipReferencesComponent> references_;
};

/// The ambient light of a level template.
struct KipLightingConfig final : Object, RenderingLighting {
    void Apply() const;

    Color BackgroundPlaneColor = Color::White();  ///< Of the ground, not of a room's floor.
    FIELDS((RenderingLighting), BackgroundPlaneColor)
};

/// Applies its ambient light to the active scene each time it is enabled.
class KipLightingComponent final : public engine::Component {
public:
    void UpdateAmbient() const;

    Ref<KipLightingConfig> LightingConfig;
    FIELDS(LightingConfig)

private:
    void OnEnable() override { UpdateAmbient(); }
};

}  // namespace diorama
