{
  "name": "Lit",
  "properties": {
    "_BaseColor": "#FFFFFF",
    "_BaseMap": "white",
    "_EmissionColor": "#000000",
    "_EmissionMap": "white",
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
#include "surface.glsl"

#ifdef FRAGMENT
void Describe(inout Surface surface) {
    surface.color *= _BaseColor;
#ifdef HAS_BaseMap
    surface.color *= texture(_BaseMap, TransformUv(vUv, _BaseMap_ST));
#endif
    surface.emission = _EmissionColor.rgb;
#ifdef HAS_EmissionMap
    surface.emission *= texture(_EmissionMap, TransformUv(vUv, _EmissionMap_ST)).rgb;
#endif
    surface.smoothness = _Smoothness;
    surface.rim = _Rim;
    surface.cutoff = _Cutoff;
}
#endif
