#pragma once

#include "engine/render/draw_list.h"
#include "engine/render/render_settings.h"

namespace engine {

/// The lights of one camera: a main one and a few more, as lighting.glsl takes them.
class Lighting {
public:
    static constexpr int kMaxExtraLights = 8;  // As in lighting.glsl.

    /// In a set of lights. Extra light n is bit n + 1.
    static constexpr std::uint32_t kMainLightBit = 1;

    Lighting(const Camera& camera, const RenderSettings& settings, int maxExtraLights);

    /// May be empty.
    const Ref<Light>& MainLight() const { return main_; }

    /// The number of extra lights and which are directional, as shaders are told them.
    std::uint32_t ExtraLightFeatures() const;

    /// The set of lights that reach a box on a layer.
    std::uint32_t Reaching(const Bounds& bounds, int layer) const;

    /// Writes the lights, the ambient light and the fog.
    void Publish(PropertyBlock& view) const;

private:
    RenderSettings settings_;
    Ref<Light> main_;
    std::array<Ref<Light>, kMaxExtraLights> extras_;
    int extraCount_ = 0;
};

}  // namespace engine
