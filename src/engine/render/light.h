#pragma once

#include "engine/scene/layers.h"
#include "engine/scene/node.h"

namespace engine {

BOOST_DEFINE_ENUM_CLASS(LightType, Spot, Directional, Point)
BOOST_DEFINE_ENUM_CLASS(LightShadows, None, Hard, Soft)

/// Whether a light goes before or after brighter ones, when a camera picks those that it can
/// afford.
BOOST_DEFINE_ENUM_CLASS(LightRenderMode, Auto, Important, NotImportant)

/// Shines along its node's +z, or from its position. The brightest directional one is a camera's
/// main light, and the only one that casts shadows.
class Light : public Component {
public:
    LightType type = LightType::Directional;
    Color color = Color::White();
    float intensity = 1;
    float range = 10;      ///< World units; not for a directional light.
    float spotAngle = 30;  ///< Degrees, across the cone.
    LayerMask cullingMask = LayerMask::Everything();
    LightRenderMode renderMode = LightRenderMode::Auto;

    LightShadows shadows = LightShadows::Soft;
    float shadowStrength = 0.85f;  ///< How much of the light a shadow takes away: 0 to 1.
    float shadowSoftness = 0.08f;  ///< World units to either side of a soft shadow's edge.

    FIELDS(type, color, intensity, range, spotAngle, cullingMask, renderMode, shadows,
           shadowStrength, shadowSoftness)

private:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
