{
  "name": "Lit",
  "properties": {
    "_BaseColor": "#FFFFFF",
    "_BaseMap": "white",
    "_EmissionColor": "#000000",
    "_EmissionMap": "white",
    "_BumpMap": "bump",
    "_BumpScale": 1,
    "_Metallic": 0,
    "_MetallicGlossMap": "white",
    "_OcclusionMap": "white",
    "_OcclusionStrength": 1,
    "_Smoothness": 0.25,
    "_Rim": 0.2,
    "_Cutoff": 0.5,
    "_Stencil": 0,
    "_StencilComp": 8,
    "_StencilOp": 0
  },
  "passes": [{"stencil": {"reference": "_Stencil", "compare": "_StencilComp", "pass": "_StencilOp"}}]
}
---
// A model's textures may each read either set of coordinates: "UV2<texture>" picks the second.
#pragma keywords UV2_BaseMap UV2_EmissionMap UV2_BumpMap UV2_MetallicGlossMap UV2_OcclusionMap
#if defined(UV2_BaseMap) || defined(UV2_EmissionMap) || defined(UV2_BumpMap) || \
    defined(UV2_MetallicGlossMap) || defined(UV2_OcclusionMap)
#define SURFACE_UV2
#endif
#ifdef HAS_BumpMap
#define SURFACE_TANGENT
#endif
#include "surface.glsl"

#ifdef FRAGMENT
#ifdef UV2_BaseMap
#define UV_BaseMap TransformUv(vUv2, _BaseMap_ST)
#else
#define UV_BaseMap TransformUv(vUv, _BaseMap_ST)
#endif
#ifdef UV2_EmissionMap
#define UV_EmissionMap TransformUv(vUv2, _EmissionMap_ST)
#else
#define UV_EmissionMap TransformUv(vUv, _EmissionMap_ST)
#endif
#ifdef UV2_BumpMap
#define UV_BumpMap TransformUv(vUv2, _BumpMap_ST)
#else
#define UV_BumpMap TransformUv(vUv, _BumpMap_ST)
#endif
#ifdef UV2_OcclusionMap
#define UV_OcclusionMap TransformUv(vUv2, _OcclusionMap_ST)
#else
#define UV_OcclusionMap TransformUv(vUv, _OcclusionMap_ST)
#endif
#ifdef UV2_MetallicGlossMap
#define UV_MetallicGlossMap TransformUv(vUv2, _MetallicGlossMap_ST)
#else
#define UV_MetallicGlossMap TransformUv(vUv, _MetallicGlossMap_ST)
#endif

void Describe(inout Surface surface) {
    surface.color *= _BaseColor;
#ifdef HAS_BaseMap
    vec4 base = texture(_BaseMap, UV_BaseMap);
#ifdef SRGB_BaseMap
    base.rgb = LinearToSrgb(base.rgb);
#endif
    surface.color *= base;
#endif
    surface.emission = _EmissionColor.rgb;
#ifdef HAS_EmissionMap
    vec3 glow = texture(_EmissionMap, UV_EmissionMap).rgb;
#ifdef SRGB_EmissionMap
    glow = LinearToSrgb(glow);
#endif
    surface.emission *= glow;
#endif
    surface.smoothness = _Smoothness;
    surface.metallic = _Metallic;
#ifdef HAS_MetallicGlossMap
    // Roughness in green and metal in blue, as a model from another tool has them.
    vec2 finish = texture(_MetallicGlossMap, UV_MetallicGlossMap).gb;
    surface.smoothness = 1.0 - (1.0 - _Smoothness) * finish.x;
    surface.metallic *= finish.y;
#endif
#ifdef HAS_OcclusionMap
    surface.occlusion = mix(1.0, texture(_OcclusionMap, UV_OcclusionMap).r, _OcclusionStrength);
#endif
#ifdef HAS_BumpMap
    // The map's x runs along the tangent and its y along the bitangent, in the surface's plane.
    vec3 slope = texture(_BumpMap, UV_BumpMap).xyz * 2.0 - 1.0;
    slope.xy *= _BumpScale;
    vec3 tangent = normalize(vTangent.xyz - surface.normal * dot(vTangent.xyz, surface.normal));
    vec3 bitangent = cross(surface.normal, tangent) * (vTangent.w < 0.0 ? -1.0 : 1.0);
    vec3 bumped = tangent * slope.x + bitangent * slope.y + surface.normal * slope.z;
    if (dot(vTangent.xyz, vTangent.xyz) > 0.0) surface.normal = normalize(bumped);
#endif
    surface.rim = _Rim;
    surface.cutoff = _Cutoff;
}
#endif
