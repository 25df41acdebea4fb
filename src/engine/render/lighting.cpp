/*
 * Picks the lights for one camera and turns them into shader properties. The constructor filters
 * and ranks the active lights once; the first directional one becomes the main light and the next
 * ones fill extras_. ExtraLightFeatures, Reaching and Publish number an extra light by its slot
 * there, so their results match only when they come from the same Lighting object. Positions and
 * colours are read when Publish runs, not when the lights are picked.
 */
#include "engine/render/lighting.h"

#include <algorithm>

#include "base/snapshot.h"
#include "engine/render/active_list.h"
#include "engine/render/camera.h"

namespace engine {
namespace {

const PropertyId kMainLightDirection = "_MainLightDirection";
const PropertyId kMainLightColor = "_MainLightColor";
const PropertyId kAmbient = "_Ambient";
const PropertyId kExtraLights = "_ExtraLights";
const PropertyId kFogColor = "_FogColor";
const PropertyId kFogParams = "_FogParams";

/// Lets a light of intensity 1, with the stock ambient light, bring a surface to its own colour.
constexpr float kExposure = 0.48f;

/// Lights add up in linear terms; a gamma of 2 is near enough, and cheap for a shader to undo.
Vector4 Linear(const Color& color, float intensity = 1) {
    const Vector3 rgb = color.ToVector();
    return {rgb * rgb * intensity, 0};
}

Vector4 Radiance(const Light& light) {
    return Linear(light.color, light.intensity * kExposure);
}

// Returns sky, equator and ground. Skybox mode scales the colours of a default RenderSettings by
// ambientIntensity; the other modes take the given colours unscaled, and Flat repeats the sky
// colour.
std::array<Vector4, 3> AmbientOf(const RenderSettings& settings) {
    const bool stock = settings.ambientMode == AmbientMode::Skybox;
    const bool flat = settings.ambientMode == AmbientMode::Flat;
    const RenderSettings colors = stock ? RenderSettings() : settings;
    const float intensity = stock ? settings.ambientIntensity : 1;
    return {Linear(colors.ambientSkyColor, intensity),
            Linear(flat ? colors.ambientSkyColor : colors.ambientEquatorColor, intensity),
            Linear(flat ? colors.ambientSkyColor : colors.ambientGroundColor, intensity)};
}

/// Three vectors: where it is, its colour with the inverse square of its range, and its cone.
void Pack(const Light& light, std::span<Vector4, 3> packed) {
    const Ref<Node> node = light.GetNode();
    const bool directional = light.type == LightType::Directional;
    packed[0] = directional ? Vector4(-node->Forward(), 0) : Vector4(node->Position(), 1);
    packed[1] = Radiance(light);
    packed[1].w = directional ? 0 : 1 / std::max(light.range * light.range, 1e-6f);
    packed[2] = {0, 0, 0, 1};
    if (light.type != LightType::Spot) return;

    // A unit direction towards the light, dotted with xyz and added to w, gives 0 at the cone's
    // edge and 2 on its axis. At 60 degrees outer is 0.866 and scale about 14.9, so the axis gets
    // 0.134 * 14.9. The floor bounds scale for very narrow cones.
    const float outer = std::cos(glm::radians(light.spotAngle / 2));
    const float scale = 1 / std::max((1 - outer) / 2, 1e-4f);
    packed[2] = {-node->Forward() * scale, -outer * scale};
}

}  // namespace

Lighting::Lighting(const Camera& camera, const RenderSettings& settings, int maxExtraLights)
    : settings_(settings) {
    const Frustum frustum(camera.ProjectionMatrix() * camera.WorldToCameraMatrix());
    ScratchVector<Light*> lights;
    for (const Ref<Light>& light : ActiveList<Light>::All()) {
        const bool shines = light->intensity > 0 && (light->cullingMask & camera.cullingMask).bits;
        if (shines &&
            (light->type == LightType::Directional ||
             frustum.Touches({light->GetNode()->Position(), Vector3(2 * light->range)}))) {
            lights.push_back(light.get());
        }
    }
    // False sorts first: directional lights, then the sun, then Important, Auto and NotImportant,
    // then the brighter. The id settles ties, so equal lights keep their slots from frame to
    // frame.
    std::ranges::sort(lights, {}, [&](const Light* light) {
        return std::tuple(light->type != LightType::Directional, light != settings.sun.get(),
                          light->renderMode != LightRenderMode::Important,
                          light->renderMode == LightRenderMode::NotImportant, -light->intensity,
                          light->InstanceId());
    });

    for (Light* light : lights) {
        if (!main_ && light->type == LightType::Directional) {
            main_ = light;
        } else if (extraCount_ < std::min(maxExtraLights, kMaxExtraLights)) {
            extras_[extraCount_++] = light;
        }
    }
}

std::uint32_t Lighting::ExtraLightFeatures() const {
    std::uint32_t directional = 0;
    for (int index = 0; index < extraCount_; ++index) {
        if (extras_[index]->type == LightType::Directional) directional |= 1u << index;
    }
    return std::uint32_t(extraCount_) << ShaderFeature::kExtraLightCountShift |
           directional << ShaderFeature::kDirectionalExtraLightsShift;
}

std::uint32_t Lighting::Reaching(const Bounds& bounds, int layer) const {
    std::uint32_t reaching = main_ && main_->cullingMask.Has(layer) ? kMainLightBit : 0;
    for (int index = 0; index < extraCount_; ++index) {
        const Light& light = *extras_[index];
        if (!light.cullingMask.Has(layer)) continue;
        const Vector3 position = light.GetNode()->Position();
        // Distance to the box along each axis, 0 where the position is within it. With extents of
        // 1 and a light 4 away on x, the gap is 3: a range of 3 misses, 3.5 reaches.
        const Vector3 gap = glm::max(glm::abs(position - bounds.center) - bounds.Extents(), 0.f);
        if (light.type == LightType::Directional || glm::length(gap) < light.range) {
            // Bit 0 is the main light's, so extra 0 sets 2, extra 1 sets 4.
            reaching |= 2u << index;
        }
    }
    return reaching;
}

void Lighting::Publish(PropertyBlock& view) const {
    // Without a main light the direction is still a unit vector, and the colour is black.
    view.SetVector(kMainLightDirection, {main_ ? -main_->GetNode()->Forward() : kUp, 0});
    view.SetVector(kMainLightColor, main_ ? Radiance(*main_) : Vector4());
    view.SetVectorArray(kAmbient, AmbientOf(settings_));

    std::array<Vector4, 3 * kMaxExtraLights> packed;
    for (int index = 0; index < extraCount_; ++index) {
        Pack(*extras_[index], std::span(packed).subspan(3 * index).first<3>());
    }
    view.SetVectorArray(kExtraLights, packed);

    // Start 10 and end 60 give 1 / 50; the floor covers an end at or before the start.
    const float span = std::max(settings_.fogEndDistance - settings_.fogStartDistance, 1e-4f);
    view.SetColor(kFogColor, settings_.fogColor);
    view.SetVector(kFogParams, {settings_.fogStartDistance, 1 / span, settings_.fogDensity,
                                float(settings_.fogMode)});
}

}  // namespace engine
