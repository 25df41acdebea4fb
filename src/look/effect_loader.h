#pragma once

#include "engine/scene/behaviour.h"
#include "look/lighting_presets.h"

namespace diorama {

BOOST_DEFINE_ENUM_CLASS(KipEffectLoadType, None, LoadBySetting, LoadByLevelsPrefab, LoadByTimes)

/// Lights its scene with the preset for the device's quality level, from its first fixed step on,
/// or from LoadFirst if that comes sooner. Loading a level template replaces every child of its
/// node.
class KipEffectLoader final : public engine::Behaviour {
public:
    /// Gives the new instance of a level template, and nothing for the other kinds of preset.
    Ref<engine::Node> StartLoad();
    Ref<engine::Node> LoadGameObject(KipEffectLoadType type, const Ref<engine::Node>& asset);

    /// True until its own first load, even if StartLoad was called before that.
    bool FirstVisible() const { return firstVisible_; }
    /// Makes its own first load now, with the fill light that its update would set, so that a rig
    /// lights the frame it comes in. Nothing once it has loaded, nor while it is not active and
    /// enabled: before it wakes it has not taken the quality level.
    void LoadFirst();

    Ref<engine::Node> GetContent() const { return content_.Lock(); }
    std::optional<Color> TryGetBackgroundPlaneColor() const;

    /// Writes the rig as it stands into the presets of this level, or of all five.
    void SaveOnEditMode(bool saveAll);

    KipEffectLoadType LoadType = KipEffectLoadType::LoadBySetting;
    OrmelQualityLevel QualityLevel = OrmelQualityLevel::APlus;
    Ref<KipPrefabLevelConfig> LevelConfig;
    Ref<KipZorSpaceLevelsConfig> ZorSpaceLevelsConfig;
    Ref<engine::Node> LevelsPrefabAsset;  ///< With a child named for each level.
    WeatherTime PreviewTime = WeatherTime::Daylight;
    Weak<KipReferencesComponent> ReferencesComponent;
    Weak<engine::Node> BackgroundPlane;

    /// A fill light that costs next to nothing, for the levels that afford no real ones.
    float lowAdditionalLight = 0;
    Color additionalColor = Color::Black();
    Vector4 additionalDirection{0.98f, 0, -0.19f, 0};  ///< Towards the light.

    FIELDS(LoadType, QualityLevel, LevelConfig, ZorSpaceLevelsConfig, LevelsPrefabAsset,
           PreviewTime, ReferencesComponent, BackgroundPlane, lowAdditionalLight, additionalColor,
           additionalDirection)

private:
    void Wake() override;
    void FixedUpdate() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override { DestroyContent(); }

    void LoadBySetting();
    Ref<engine::Node> LoadByLevelsPrefab();
    void PrepareTimes();
    void ApplyFillLight() const;
    void DestroyContent();

    Weak<engine::Node> content_;
    bool firstVisible_ = true;
};

}  // namespace diorama
