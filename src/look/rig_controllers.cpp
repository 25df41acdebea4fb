/*
 * Writes blended presets to a rig's lights and to the ambient and shadow settings, and reads the
 * live values back into presets. Lights pass through UpdateLight, which switches the node and
 * leaves the numbers to Blend; Save goes the other way through Capture. Shadow intensity lives in
 * ShaderGlobals and ambient light in the active RenderSettings, so neither belongs to a single
 * rig. Probes and volumes are copied outright, with no blending.
 */
#include "look/rig_controllers.h"

#include "engine/render/render_settings.h"

namespace diorama {

using namespace engine;

namespace {

const PropertyId kShadowIntensity = "_GlobalShadowIntensity";
const PropertyId kMainColor = "_MainColor";
const PropertyId kSecondColor = "_SecondColor";
const PropertyId kShadowColor = "_ShadowColor";

constexpr std::array kRoles{LightID::MainLight, LightID::FaceLight, LightID::BackLight};

void Blend(Light& light, const EffectLight& from, const EffectLight& to, float lerp) {
    light.color = Lerp(from.Color, to.Color, lerp);
    light.intensity = Lerp(from.Intensity, to.Intensity, lerp);
    light.shadowStrength = Lerp(from.ShadowStrength, to.ShadowStrength, lerp);
    // A value that names no enumerator counts as unset and leaves the light's own mode alone. A
    // valid mode cannot blend, so it takes effect at once, even at a lerp of 0.
    if (!EnumName(to.RenderMode).empty()) light.renderMode = to.RenderMode;

    const CustomTransform &start = from.Transform, &end = to.Transform;
    const Ref<Node> node = light.GetNode();
    // A start of exactly zero means that the preset gives no position, and the light stays where
    // it is, whatever the end says. The rotation below follows the same rule. Slerp swings the
    // light around its parent's origin instead of cutting straight across.
    if (start.Position != Vector3()) {
        node->SetLocalPosition(Slerp(start.Position, end.Position, lerp));
    }
    if (start.Rotation != Vector3()) {
        node->SetLocalRotation(Slerp(FromEuler(start.Rotation), FromEuler(end.Rotation), lerp));
    }
}

void Capture(const Light& light, EffectLight& to) {
    to.Color = light.color;
    to.Intensity = light.intensity;
    to.ShadowStrength = light.shadowStrength;
    to.Transform = {light.GetNode()->LocalPosition(), light.GetNode()->LocalEulerAngles()};
    // Just the main light's mode is recorded; the other roles keep the mode that the preset
    // already had.
    if (to.Type == LightID::MainLight) to.RenderMode = light.renderMode;
}

}  // namespace

namespace {

// The end preset alone decides whether the light is on. With an end but no start, the light is
// switched on and keeps its present colour, intensity and place, since there is nothing to blend
// from.
void UpdateLight(LightID role, const LightComponent& lights, const EffectLight* start,
                 const EffectLight* end, float lerp) {
    const Ref<Light> light = lights.Of(role);
    if (!light) return;
    const bool on = end && end->Enable;
    light->GetNode()->SetActive(on);
    if (on && start) Blend(*light, *start, *end, lerp);
}

}  // namespace

void KipLightController::UpdateMainLight(const LightComponent& lights, const EffectLight* from,
                                         const EffectLight* to, float lerp) {
    UpdateLight(LightID::MainLight, lights, from, to, lerp);
}

void KipLightController::UpdateFaceLight(const LightComponent& lights, const EffectLight* from,
                                         const EffectLight* to, float lerp) {
    UpdateLight(LightID::FaceLight, lights, from, to, lerp);
}

void KipLightController::UpdateBackLight(const LightComponent& lights, const EffectLight* from,
                                         const EffectLight* to, float lerp) {
    UpdateLight(LightID::BackLight, lights, from, to, lerp);
}

void KipLightController::UpdateLights(const LightComponent& lights, const EffectItem& from,
                                      const EffectItem& to, float lerp) {
    for (const LightID role : kRoles) {
        UpdateLight(role, lights, from.GetLightById(role), to.GetLightById(role), lerp);
    }
}

void KipLightController::Save(const LightComponent& lights, EffectItem& to) {
    for (const LightID role : kRoles) {
        const Ref<Light> light = lights.Of(role);
        EffectLight* saved = to.GetLightById(role);
        // A role that the preset lacks gets a new entry. The pointer is used within this turn of
        // the loop only, as a later addition may move the entries.
        if (!saved) saved = &to.OtherLights.emplace_back(EffectLight{.Type = role});
        // The main light's flag is left as the preset had it, while the others record whether they
        // are lit now. A light recorded as off keeps its older values in the preset, because
        // Capture is skipped.
        if (role != LightID::MainLight) saved->Enable = light && light->IsActiveAndEnabled();
        if (light && saved->Enable) Capture(*light, *saved);
    }
}

void KipRenderingController::Apply(const Rendering& from, const Rendering& to, float lerp) {
    ShaderGlobals::Get().SetFloat(kShadowIntensity, Lerp(from.GI, to.GI, lerp));
    ApplyAmbient(from.Lighting, to.Lighting, lerp);
}

void KipRenderingController::ApplyAmbient(const RenderingLighting& from,
                                          const RenderingLighting& to, float lerp) {
    RenderSettings& settings = RenderSettings::Active();
    // The mode of the end preset applies in full from the first call; only the values blend. Each
    // case writes just the settings that its mode uses, so the rest keep what an earlier preset
    // left. A sky box intensity going from 0.5 to 1.5 is 1 at a lerp of 0.5.
    switch (to.RenderingMode) {
        case RenderingMode::Gradient:
            settings.ambientMode = AmbientMode::Trilight;
            settings.ambientSkyColor = Lerp(from.AmbientColor, to.AmbientColor, lerp);
            settings.ambientEquatorColor =
                Lerp(from.AmbientEquatorColor, to.AmbientEquatorColor, lerp);
            settings.ambientGroundColor =
                Lerp(from.AmbientGroundColor, to.AmbientGroundColor, lerp);
            break;
        case RenderingMode::Color:
            settings.ambientMode = AmbientMode::Flat;
            settings.ambientSkyColor = Lerp(from.AmbientColor, to.AmbientColor, lerp);
            break;
        case RenderingMode::SkyBox:
            settings.ambientMode = AmbientMode::Skybox;
            settings.ambientIntensity = Lerp(from.SkyBoxIntensity, to.SkyBoxIntensity, lerp);
            break;
    }
}

void KipRenderingController::Save(Rendering& to) {
    const RenderSettings& settings = RenderSettings::Active();
    const AmbientMode mode = settings.ambientMode;
    // Stores the intensity and all three colours whatever the mode, and treats a mode that is
    // neither Skybox nor Flat as Gradient.
    to = {GetGI(),
          {mode == AmbientMode::Skybox ? RenderingMode::SkyBox
           : mode == AmbientMode::Flat ? RenderingMode::Color
                                       : RenderingMode::Gradient,
           settings.ambientIntensity, settings.ambientSkyColor, settings.ambientEquatorColor,
           settings.ambientGroundColor}};
}

float KipRenderingController::GetGI() {
    const auto* value = ShaderGlobals::Get().Find(kShadowIntensity);
    // The global is held as a vector, with the float that Apply set in its x.
    return value ? value->vector.x : 1;
}

RenderingMode KipRenderingController::GetRenderMode() {
    // Coarser than Save: a Trilight ambient is reported as Color here but saved as Gradient.
    return RenderSettings::Active().ambientMode == AmbientMode::Skybox ? RenderingMode::SkyBox
                                                                       : RenderingMode::Color;
}

float KipRenderingController::GetSkyBoxIntensity() {
    return RenderSettings::Active().ambientIntensity;
}

Color KipRenderingController::GetAmbientColor() {
    const RenderSettings& settings = RenderSettings::Active();
    return settings.ambientMode == AmbientMode::Skybox ? Color::White() : settings.ambientSkyColor;
}

Color KipRenderingController::GetAmbientEquatorColor() {
    return Color::White();
}

Color KipRenderingController::GetAmbientGroundColor() {
    return Color::White();
}

namespace {

void CopyProbe(const ReflectionProbe& from, ReflectionProbe& to) {
    // Decided before the copy, since the assignments below make both sides equal and would hide
    // the change.
    const bool recapture =
        to.resolution != from.resolution || to.backgroundColor != from.backgroundColor;
    to.importance = from.importance;
    to.hdr = from.hdr;
    to.blendDistance = from.blendDistance;
    to.size = from.size;
    to.backgroundColor = from.backgroundColor;
    to.resolution = from.resolution;
    if (recapture) to.RenderProbe();
}

}  // namespace

void KipProbeController::Apply(const Ref<ReflectionProbe>& from, const Ref<ReflectionProbe>& to,
                               float /*lerp*/) {
    if (!to) return;
    const bool on = from && from->Enabled();
    // Switched on before the copy, so that a capture started by CopyProbe finds the probe already
    // enabled.
    to->SetEnabled(on);
    if (on) CopyProbe(*from, *to);
}

void KipProbeController::Save(const Ref<ReflectionProbe>& from, Ref<ReflectionProbe>& to) {
    if (!from) return;
    if (!to) to = New<ReflectionProbe>();
    // The same copy as in Apply, so the preset's probe also captures when its resolution or
    // background colour changes.
    CopyProbe(*from, *to);
    to->SetEnabled(from->Enabled());
}

void KipVolumeController::Apply(const Ref<Volume>& volume, const GlobalVolumeConfig& config) {
    // The test is on the rig's own profile, not on the one in config.
    if (!volume || volume->profile.empty()) return;
    volume->profile = config.Profile;
    volume->GetNode()->SetLocalPosition(config.Position);
    volume->GetNode()->SetLocalEulerAngles(config.Rotation);
}

void KipVolumeController::Save(const Ref<Volume>& volume, GlobalVolumeConfig& to) {
    if (!volume) return;
    const Ref<Node> node = volume->GetNode();
    to = {node->LocalPosition(), node->LocalEulerAngles(), volume->profile};
}

GroundColors GroundColors::Of(const Material& material) {
    // The second colour is not read. ApplyTo gives it the base colour, so a material whose two
    // colours differ does not survive a round trip unchanged.
    return {material.GetColor(kMainColor), material.GetColor(kShadowColor)};
}

void GroundColors::ApplyTo(Material& material) const {
    material.SetColor(kMainColor, base);
    material.SetColor(kSecondColor, base);
    material.SetColor(kShadowColor, shadow);
}

}  // namespace diorama
