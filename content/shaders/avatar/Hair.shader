// The avatar colours every material whose shader has "Hair" in its name.
{
  "name": "Avatar/Hair",
  "properties": {
    "_BaseColor": "#633C38", "_BaseMap": "white",
    "_HairRampOn": 0, "_HairRampColor": "#633C38",
    "_HairNormalOn": 1, "_HairOrmelStyleOn": 0,
    "_Sheen": 0.16, "_Smoothness": 0.3, "_Rim": 0.25,
    "_Stencil": 0, "_StencilComp": 8, "_StencilOp": 0
  },
  "passes": [{"stencil": {"reference": "_Stencil", "compare": "_StencilComp", "pass": "_StencilOp"}}]
}
---
#define SURFACE_UV2
#include "surface.glsl"

#ifdef FRAGMENT
void Describe(inout Surface surface) {
    vec3 color = mix(_BaseColor.rgb, _HairRampColor.rgb, _HairRampOn * smoothstep(0.3, 1.0, vUv2.y));
    surface.color.rgb *= color;
#ifdef HAS_BaseMap
    surface.color.rgb *= texture(_BaseMap, TransformUv(vUv, _BaseMap_ST)).rgb;
#endif
    // A ring of light over the crown, which strands break up.
    vec3 seen = mat3(_View) * surface.normal;
    float strands = sin(seen.x * 21.0) * 0.03 * _HairNormalOn;
    float ring = smoothstep(0.14, 0.02, abs(seen.y + strands - 0.55)) * seen.z * seen.z;
    surface.color.rgb += (color * 0.7 + 0.3) * vColor.rgb * (ring * _Sheen);
    surface.smoothness = _Smoothness + 0.25 * _HairOrmelStyleOn;
    surface.rim = _Rim;
}
#endif
