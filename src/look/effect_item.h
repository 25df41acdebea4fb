#pragma once

#include <vector>

#include "engine/render/light.h"
#include "engine/render/reflection_probe.h"
#include "engine/render/volume.h"

// The records that a lighting preset is made of. Assets store the values of these enums.

namespace diorama {

BOOST_DEFINE_ENUM_CLASS(OrmelQualityLevel, D, C, B, A, APlus)
BOOST_DEFINE_ENUM_CLASS(LightID, MainLight, FaceLight, BackLight)
BOOST_DEFINE_ENUM_CLASS(RenderingMode, SkyBox, Color, Gradient)
using LightComponentRenderMode = engine::LightRenderMode;

/// Also holds 5 and 6, the two further slots of a KipSpaceDataComponent.
enum class WeatherTime { Morning = 1, Daylight, Afternoon, Night };
BOOST_DESCRIBE_ENUM(WeatherTime, Morning, Daylight, Afternoon, Night)

/// Any value that is not one of the five levels is lit as APlus.
constexpr OrmelQualityLevel DefinedLevel(OrmelQualityLevel level) {
    using enum OrmelQualityLevel;
    return level >= D && level <= APlus ? level : APlus;
}

/// The level at which the engine's quality level is lit.
OrmelQualityLevel CurrentLightingLevel();

/// Local. A part that is exactly zero leaves the light's own as it is.
struct CustomTransform {
    Vector3 Position;
    Vector3 Rotation;  ///< Euler degrees.
    FIELDS(Position, Rotation)
};

struct EffectLight {
    std::string ToJson() const;

    LightID Type = LightID::FaceLight;
    bool Enable = true;
    CustomTransform Transform;
    base::Color Color = base::Color::White();
    float Intensity = 1;
    float ShadowStrength = 1;
    LightComponentRenderMode RenderMode = LightComponentRenderMode::NotImportant;
    FIELDS(Type, Enable, Transform, Color, Intensity, ShadowStrength, RenderMode)
};

struct GlobalVolumeConfig {
    Vector3 Position;
    Vector3 Rotation;
    std::vector<Ref<engine::VolumeComponent>> Profile;
    FIELDS(Position, Rotation, Profile)
};

/// The ambient light.
struct RenderingLighting {
    diorama::RenderingMode RenderingMode = diorama::RenderingMode::SkyBox;
    float SkyBoxIntensity = 1;
    Color AmbientColor = Color::White();
    Color AmbientEquatorColor = Color::White();
    Color AmbientGroundColor = Color::White();
    FIELDS(RenderingMode, SkyBoxIntensity, AmbientColor, AmbientEquatorColor, AmbientGroundColor)
};

struct Rendering {
    float GI = 1;  ///< Scales the strength of every shadow.
    RenderingLighting Lighting;
    FIELDS(GI, Lighting)
};

/// How a whole rig looks.
struct EffectItem {
    /// Null if the preset has no such light.
    const EffectLight* GetLightById(LightID id) const;
    EffectLight* GetLightById(LightID id);

    /// Replaces the main light or appends a face light. A back light is ignored.
    void SetLight(LightID id, const EffectLight& light);

    EffectLight MainLight{.Type = LightID::MainLight,
                          .RenderMode = LightComponentRenderMode::Important};
    std::vector<EffectLight> OtherLights;
    GlobalVolumeConfig Volume;
    diorama::Rendering Rendering;
    /// The settings of the rig's probe; without one, the rig's probe is switched off.
    Ref<engine::ReflectionProbe> ReflectionProbe;
    Color ShadowColor = Color::White();
    FIELDS(MainLight, OtherLights, Volume, Rendering, ReflectionProbe, ShadowColor)
};

struct FloorConfig {
    Color BaseColor = Color::White();
    FIELDS(BaseColor)
};

struct TimeEffectComponent {
    std::string Desc;
    EffectItem Effect;
    FloorConfig Floor;
    FIELDS(Desc, Effect, Floor)
};

/// The lights of a rig in its scene. Each may be missing.
struct LightComponent {
    Ref<engine::Light> Of(LightID id) const;

    Weak<engine::Light> MainLight;
    Weak<engine::Light> FaceLight;
    Weak<engine::Light> BackLight;
    FIELDS(MainLight, FaceLight, BackLight)
};

}  // namespace diorama
