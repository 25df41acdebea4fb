#pragma once

#include "entity/ability.h"
#include "services/quality/quality_level.h"

namespace diorama {

/// The side of an avatar's makeup texture, in pixels.
struct MakeupResolution {
    int MakeupSceneResolution = 0;
    int OtherSceneResolution = 0;
};

/// Chooses the device's tier at each start, and keeps that tier's render settings in the
/// preferences. A run uses what the run before it stored; only the first applies its own choice.
/// It also feeds the shaders their global switches and the time of day.
class QualitySettingAbility final : public CSOAbilityComponent {
public:
    enum class State { NoInit, Initing, Initialed };

    /// Only the first call does anything. A broken table of devices leaves the settings as they
    /// were.
    Task<> InitAsync();
    State SettingState() const { return settingState_; }

    /// APlus until the tier is chosen.
    diorama::QualityLevel QualityLevel() const { return qualityLevel_; }
    float RenderScale() const { return renderScale_; }
    float FurMaxOverdraw() const { return furMaxOverdraw_; }
    bool StaticBatchIsEnable() const { return staticBatchIsEnable_; }

    /// From 0 to 5. What the first call finds holds for the run.
    int TextureQuality();
    MakeupResolution GetMakeupResolution();
    bool MakeupBatches() const;

    int GetAssetQualityLevelInt() const { return AssetQualityLevelOf(qualityLevel_); }
    std::string GetAssetQualityLevelStr() const;

    /// Sets the engine's level, and gives its name.
    static std::string ModifyQualitySettings(int level);

    /// The level last set by ModifyQualitySettings, or -1.
    static int CurrentQualityLevel();

    /// The level of this device in a table of rated ones, or else by its own figures. They throw
    /// Error if `text` is no such table.
    static diorama::QualityLevel CalculateQualityLevelAndroid(std::string_view text);
    static diorama::QualityLevel CalculateQualityLevelIos(std::string_view text);

private:
    void OnUpdate() override;
    void OnInitDataFinish();
    void CheckAndUpdateSettings();
    void UpdateCache();
    void ApplyCachedSettings();

    State settingState_ = State::NoInit;
    diorama::QualityLevel qualityLevel_ = diorama::QualityLevel::APlus;
    bool initialedByJson_ = false;
    bool initialedByNet_ = false;

    int textureQuality_ = -1;
    bool fxaa_ = false;
    bool enablePostprocessing_ = false;
    int enableSelfShadow_ = 0;
    bool staticBatchIsEnable_ = false;
    float renderScale_ = 0.9f;
    float furMaxOverdraw_ = 5;
};

}  // namespace diorama
