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

}  // namespace KipRenderingController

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
