// Eyes and eyebrows. Middle grey becomes the chosen colour, while black and white stay as they are.
{
  "name": "Avatar/Eye",
  "properties": {
    "_BaseColor": "#FFFFFF", "_BaseMap": "white", "_AddColor": "#4A3430",
    "_Smoothness": 0.25, "_Rim": 0, "_Cutoff": 0.5,
    "_Stencil": 0, "_StencilComp": 8, "_StencilOp": 0
  },
  "passes": [{"stencil": {"reference": "_Stencil", "compare": "_StencilComp", "pass": "_StencilOp"}}]
}
---
#include "surface.glsl"

#ifdef FRAGMENT
void Describe(inout Surface surface) {
    surface.color *= _BaseColor;
#ifdef HAS_BaseMap
    surface.color *= texture(_BaseMap, TransformUv(vUv, _BaseMap_ST));
#endif
    vec3 tone = surface.color.rgb * 2.0;
    surface.color.rgb = mix(_AddColor.rgb * min(tone, 1.0), vec3(1.0), max(tone - 1.0, 0.0));
    surface.smoothness = _Smoothness;
    surface.rim = _Rim;
    surface.cutoff = _Cutoff;
}
#endif
