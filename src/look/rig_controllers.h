#pragma once

#include "engine/render/material.h"
#include "look/effect_item.h"

// These push presets into a rig, `lerp` (clamped to 0..1) of the way from one to another, and read
// them back. A part of the rig that is missing is skipped.

namespace diorama {

namespace KipLightController {

/// The main, face and back lights. One that `to` lacks or disables is deactivated.
void UpdateLights(const LightComponent& lights, const EffectItem& from, const EffectItem& to,
                  float lerp);

/// One role's light of the rig, from `from` to `to`; each may be null.
void UpdateMainLight(const LightComponent& lights, const EffectLight* from, const EffectLight* to,
                     float lerp);
void UpdateFaceLight(const LightComponent& lights, const EffectLight* from, const EffectLight* to,
                     float lerp);
void UpdateBackLight(const LightComponent& lights, const EffectLight* from, const EffectLight* to,
                     float lerp);
void Save(const LightComponent& lights, EffectItem& to);

}  // namespace KipLightController

/// The shadows' intensity, and the active scene's ambient light.
namespace KipRenderingController {

/// In the mode of `to`.
void Apply(const Rendering& from, const Rendering& to, float lerp);
void ApplyAmbient(const RenderingLighting& from, const RenderingLighting& to, float lerp);
void Save(Rendering& to);

/// 1 until a preset has been applied.
float GetGI();

/// The active scene's ambient light as a preset would name it: SkyBox, or else Color.
RenderingMode GetRenderMode();
float GetSkyBoxIntensity();
/// The sky's colour, but white in the sky box's mode.
Color GetAmbientColor();
/// White, whatever the mode.
Color GetAmbientEquatorColor();
Color GetAmbientGroundColor();

}  // namespace KipRenderingController

/// The rig's reflection probe.
namespace KipProbeController {

/// Switches `to` on exactly when `from` is there and on, and then gives it the importance, HDR,
/// blend distance, box size, background colour and resolution of `from`; a change of the last two
/// has it capture again. `lerp` is not used: a probe does not blend.
void Apply(const Ref<engine::ReflectionProbe>& from, const Ref<engine::ReflectionProbe>& to,
           float lerp);

/// The inverse, into a preset's probe, which is made if it has none. Nothing without `from`.
void Save(const Ref<engine::ReflectionProbe>& from, Ref<engine::ReflectionProbe>& to);

}  // namespace KipProbeController

namespace KipVolumeController {

/// A volume with no profile is left alone.
void Apply(const Ref<engine::Volume>& volume, const GlobalVolumeConfig& config);
void Save(const Ref<engine::Volume>& volume, GlobalVolumeConfig& to);

}  // namespace KipVolumeController

/// The colours of the ground that a scene stands on, as the shader "Look/Ground" takes them.
struct GroundColors {
    static GroundColors Of(const engine::Material& material);
    void ApplyTo(engine::Material& material) const;

    Color base = Color::White();
    Color shadow = Color::White();
};

}  // namespace diorama
