#pragma once

#include "engine/render/light.h"
#include "engine/render/material.h"

namespace engine {

/// Skybox is a stock daylight, scaled by `ambientIntensity`; Flat takes the sky colour alone.
BOOST_DEFINE_ENUM_CLASS(AmbientMode, Skybox, Trilight, Flat)
BOOST_DEFINE_ENUM_CLASS(FogMode, Linear, Exponential, ExponentialSquared)

/// A scene's surroundings. Cameras use those of the scene that is active as they render. It is a
/// value: copy it to save all of it, and assign to restore.
struct RenderSettings {
    static RenderSettings& Active();
    static RenderSettings& Of(Scene& scene);

    AmbientMode ambientMode = AmbientMode::Skybox;
    Color ambientSkyColor{0.80f, 0.76f, 0.80f};
    Color ambientEquatorColor{0.83f, 0.78f, 0.78f};
    Color ambientGroundColor{0.76f, 0.66f, 0.62f};
    float ambientIntensity = 1;

    bool fog = false;
    FogMode fogMode = FogMode::Linear;
    Color fogColor{0.5f, 0.5f, 0.5f};
    float fogStartDistance = 0;
    float fogEndDistance = 300;
    float fogDensity = 0.01f;

    Ref<Material> skybox;  ///< Of a full-screen shader such as "Sky"; behind all that is opaque.
    Weak<Light> sun;       ///< The main light, if it is not to be the brightest.

    FIELDS(ambientMode, ambientSkyColor, ambientEquatorColor, ambientGroundColor, ambientIntensity,
           fog, fogMode, fogColor, fogStartDistance, fogEndDistance, fogDensity, skybox, sun)
};

/// How a template describes render settings: they become its scene's each time it is enabled.
class Environment : public Component, public RenderSettings {
public:
    FIELDS((RenderSettings))

private:
    void OnEnable() override;
};

}  // namespace engine
