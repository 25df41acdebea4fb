// The skin of the head and the body. docs/avatar.md says what each property does.
{
  "name": "Avatar/Skin",
  "properties": {
    "_BaseColor": "#FFFFFF", "_BaseMap": "white", "_BumpMap": "bump",
    "_AddColor": "#FFFFFF", "_AddColorOff": 1,
    "_Hue": 0, "_Saturation": 1, "_Value": 1,
    "_CurveTex": "black", "_CurveFactor": 1, "_SssOff": 0,
    "_Skin_Clip": 0,
    "_ClipThreshold01": 1, "_ClipThreshold02": 1, "_ClipThreshold03": 1,
    "_ClipThreshold04": 1, "_ClipThreshold05": 1,
    "_Smoothness": 0.15, "_Rim": 0.15,
    "_Stencil": 0, "_StencilComp": 8, "_StencilOp": 0
  },
  "passes": [
    {"stencil": {"reference": "_Stencil", "compare": "_StencilComp", "pass": "_StencilOp"}},
    {"name": "ShadowCaster"}
  ]
}
---
#pragma keywords _RECEIVE_SHADOWS_OFF

#ifdef _RECEIVE_SHADOWS_OFF
#undef SHADOWED
#endif

#include "vertex.glsl"

#ifdef FRAGMENT
// `mark` is a region's number, and how far along that region the pixel lies.
bool Covered(vec2 mark) {
    float threshold = mark.x < 0.5   ? 1.0
                      : mark.x < 1.5 ? _ClipThreshold01
                      : mark.x < 2.5 ? _ClipThreshold02
                      : mark.x < 3.5 ? _ClipThreshold03
                      : mark.x < 4.5 ? _ClipThreshold04
                                     : _ClipThreshold05;
    return _Skin_Clip > 0.5 && clamp(mark.y, 0.0, 0.999) >= threshold;
}
#endif

#ifdef PASS_ShadowCaster
VARYING vec2 vUv2;

#ifdef VERTEX
void main() {
    vUv2 = inUv2;
    gl_Position = ToClip(WorldVertex().position);
}
#else
void main() {
    if (Covered(vUv2)) discard;
}
#endif

#else
#define SURFACE_UV2
#include "surface.glsl"

#ifdef FRAGMENT
uniform vec4 _SSSDirectionParam;  // If w is 1, the way to the light that glows through it.

vec3 Graded(vec3 color) {
    const vec3 grayAxis = vec3(0.57735);
    float turn = radians(-_Hue / 100.0);
    vec3 gray = grayAxis * dot(grayAxis, color);
    color = gray + (color - gray) * cos(turn) + cross(grayAxis, color) * sin(turn);
    float brightest = max(color.r, max(color.g, color.b));
    return saturate(mix(vec3(brightest), color, _Saturation) * _Value);
}

// The frame comes from how the coordinates change across the screen, so it needs no tangents.
vec3 Bumped(vec3 normal, vec2 slope) {
    vec3 acrossX = cross(dFdy(vPosition), normal), acrossY = cross(normal, dFdx(vPosition));
    vec3 alongU = acrossX * dFdx(vUv.x) + acrossY * dFdy(vUv.x);
    vec3 alongV = acrossX * dFdx(vUv.y) + acrossY * dFdy(vUv.y);
    float scale = inversesqrt(max(max(dot(alongU, alongU), dot(alongV, alongV)), 1e-30));
    scale *= sign(dot(acrossX, dFdx(vPosition)));
    return normalize(normal + (alongU * slope.x + alongV * slope.y) * scale);
}

void Describe(inout Surface surface) {
    vec3 color = _BaseColor.rgb;
#ifdef HAS_BaseMap
    color *= texture(_BaseMap, TransformUv(vUv, _BaseMap_ST)).rgb;
#endif
#ifdef HAS_BumpMap
    surface.normal = Bumped(surface.normal, texture(_BumpMap, vUv).xy * 2.0 - 1.0);
#endif
    surface.color.rgb *= Graded(color) * mix(_AddColor.rgb, vec3(1.0), _AddColorOff);
#ifdef HAS_CurveTex
    // Light that has passed under the skin warms the side that turns away from it.
    vec3 toLight = mix(_MainLightDirection, _SSSDirectionParam.xyz, _SSSDirectionParam.w);
    vec3 glow = texture(_CurveTex, vec2(0.5 + dot(surface.normal, toLight) * 0.48, 0.5)).rgb;
    glow *= sqrt(AmbientLight(surface.normal) + MainLightColor());
    surface.emission = glow * surface.color.rgb * ((0.1 + 0.02 * _CurveFactor) * (1.0 - _SssOff));
#endif
    surface.smoothness = _Smoothness;
    surface.rim = _Rim;
    if (Covered(vUv2)) discard;
}
#endif
#endif
