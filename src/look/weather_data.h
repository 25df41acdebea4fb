/*
 * Holds the data behind the times of day: the process-wide current type, a background type kept in
 * range, the shape of a weather in JSON, and the links to three light templates. Both type numbers
 * start at daylight and use the indices of KipSpaceDataComponent. A room's weather travels as an
 * OrmelWeatherStateParam, whose description picks one of the linked templates.
 */
#pragma once

#include <optional>

#include "base/global.h"
#include "look/lighting_presets.h"

namespace diorama {

/// The time of day of the whole process. Only a weather manager changes it.
struct GlobalWeather {
    // Gives a reference to the one shared value, so a change made through it is seen by readers
    // such as the shadow bias when they next ask.
    static GlobalWeather& Get() { return Global<GlobalWeather>::Get(); }

    int CurrentWeatherType = KipSpaceDataComponent::DaylightIndex;
};

struct KipWeatherData {
    // A number outside the range is moved to the nearer end, not refused.
    void UpdateBackgroundType(int type) {
        background_type = Clamp(type, KipSpaceDataComponent::MorningIndex,
                                KipSpaceDataComponent::ZoneZorSpaceIndex);
    }
    // Goes through the clamp again, because the other object's public field may have been set
    // directly.
    void Update(const KipWeatherData& other) { UpdateBackgroundType(other.background_type); }

    int background_type = KipSpaceDataComponent::DaylightIndex;
    FIELDS(background_type)
};

// A weather as JSON. Only `Desc` has an effect.

struct KipLightConfig {
    std::string Color;
    float Intensity = 0;
    std::vector<float> Position, Rotation;
    FIELDS(Color, Intensity, Position, Rotation)
};

struct KipCameraConfig {
    float Size = 0;
    std::vector<float> Position, Rotation;
    FIELDS(Size, Position, Rotation)
};

struct KipScatterConfig {
    float value = 0;
    FIELDS(value)
};

struct KipBloomConfig {
    // An empty optional keeps a setting that was left out distinct from one that is given as zero.
    std::optional<float> Threshold, Intensity;
    std::optional<KipScatterConfig> Scatter;
    FIELDS(Threshold, Intensity, Scatter)
};

struct KipColorAdjustmentsConfig {
    std::optional<float> PostExposure, Contrast;
    std::string ColorFilter;
    std::optional<float> HueShift, Saturation;
    FIELDS(PostExposure, Contrast, ColorFilter, HueShift, Saturation)
};

struct KipWeatherJsonData {
    std::string Desc;
    KipLightConfig MainLight, FaceLight;
    std::optional<KipLightConfig> BackLight;
    std::string FloorColor, FloorShadowColor;
    float SkyboxIntensity = 0;
    float ShadowStrength = 0;
    float GlobalShadowIntensity = 0;
    std::optional<KipBloomConfig> Bloom;
    std::optional<KipColorAdjustmentsConfig> ColorAdjustments;
    FIELDS(Desc, MainLight, FaceLight, BackLight, FloorColor, FloorShadowColor, SkyboxIntensity,
           ShadowStrength, GlobalShadowIntensity, Bloom, ColorAdjustments)
};

struct KipRoomLightJsonData : KipWeatherJsonData {
    std::string EnvironmentColor;
    KipCameraConfig ShadowCamera;
    FIELDS((KipWeatherJsonData), EnvironmentColor, ShadowCamera)
};

// If `JsonData` is empty, the room's weather manager logs an error and changes nothing.
struct OrmelWeatherStateParam {
    std::optional<KipRoomLightJsonData> JsonData;
};

/// Level templates.
struct PersonalSpaceConfigLink {
    // The daylight template also serves descriptions that match none of the three.
    Ref<engine::Node> MorningPerfab, DaylightPerfab, NightPerfab;
    FIELDS(MorningPerfab, DaylightPerfab, NightPerfab)
};

struct KipConfigLink final : Object {
    PersonalSpaceConfigLink PersonalSpaceConfig;
    FIELDS(PersonalSpaceConfig)
};

}  // namespace diorama
