// The main light's shadow.

#include "common.glsl"

uniform vec3 _MainLightDirection;  // Towards the light.
uniform vec4 _ShadowParams;        // The blur's radius in u and v, a world offset, the strength.

#ifdef SHADOWED
uniform mat4 _WorldToShadow;
uniform vec4 _CamBias;  // A further lift: x along the normal, and y towards the light.

// How far the point is lifted along its normal: by just enough that no tap of the filter lands
// beneath its surface. The same for either side of the surface.
vec3 ShadowLift(vec3 normal) {
    float facing = dot(normal, _MainLightDirection);
    float lift = _ShadowParams.z * sqrt(saturate(1.0 - facing * facing));
    return normal * (lift + _CamBias.x);
}

// The point lifted off its surface, in the shadow map.
vec3 ShadowCoord(vec3 position, vec3 normal) {
    position += ShadowLift(normal) + _MainLightDirection * _CamBias.y;
    return (_WorldToShadow * vec4(position, 1.0)).xyz;
}

// The map's own measure of that lift: a surface drawn from behind takes it away twice, so that
// it is lifted off the face that is drawn. The map is an orthographic view.
vec3 ShadowLiftInMap(vec3 normal) {
    return mat3(_WorldToShadow) * ShadowLift(normal);
}

#ifdef FRAGMENT
uniform sampler2DShadow _ShadowMap;

float ShadowTap(vec3 coord, vec2 offset) {
    return textureLod(_ShadowMap, vec3(coord.xy + offset * _ShadowParams.xy, coord.z), 0.0);
}

float ShadowRing(vec3 coord, vec2 spoke) {
    vec2 turned = vec2(-spoke.y, spoke.x);
    return ShadowTap(coord, spoke) + ShadowTap(coord, -spoke) + ShadowTap(coord, turned) +
           ShadowTap(coord, -turned);
}

// 1 in the light and 0 in shadow.
float Unshadowed(vec3 coord) {
    coord.z = min(coord.z, 1.0);
#ifdef SOFT_SHADOWS
    // Three rings of four bilinear taps. The outer ring tells whether an edge is near; only then
    // are the inner ones worth their cost. The innermost counts twice, standing for the two rings
    // that a denser disc puts there: so placed, 12 taps give the penumbra of a disc of 16 to within
    // 9 in 255 of a pixel's colour.
    // It is a loop because a software rasteriser runs both sides of an `if`.
    vec2 spoke = vec2(0.92, 0.38);
    float weight = 1.0;
    float sum = 0.0;
    float taps = 0.0;
    do {
        sum += weight * ShadowRing(coord, spoke);
        taps += 4.0 * weight;
        bool outer = taps < 5.0;
        spoke = outer ? vec2(0.5796, 0.1553) : vec2(0.275, 0.4763);
        weight = outer ? 1.0 : 2.0;
    } while (taps < 16.0 && sum > 0.001 && sum < taps - 0.001);
    float lit = smoothstep(0.0, taps, sum);
#else
    float lit = ShadowTap(coord, vec2(0.0));
#endif
    vec2 fromCenter = abs(coord.xy - 0.5);
    return max(fromCenter.x, fromCenter.y) > 0.5 ? 1.0 : lit;
}
#endif
#endif
