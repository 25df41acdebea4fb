{
  "name": "Unlit",
  "properties": {
    "_BaseColor": "#FFFFFF",
    "_BaseMap": "white",
    "_Cutoff": 0.5,
    "_ZTest": 4,
    "_Stencil": 0,
    "_StencilComp": 8,
    "_StencilOp": 0
  },
  "passes": [{
    "depthTest": "_ZTest",
    "stencil": {"reference": "_Stencil", "compare": "_StencilComp", "pass": "_StencilOp"}
  }]
}
---
// A model's colour texture may read the second set of coordinates.
#pragma keywords UV2_BaseMap
#ifdef UV2_BaseMap
#define UNLIT_UV2
#endif
#include "unlit.glsl"

#ifdef FRAGMENT
void main() {
    outColor = vColor * _BaseColor;
#ifdef HAS_BaseMap
    vec4 base = texture(_BaseMap, TransformUv(vUv, _BaseMap_ST));
#ifdef SRGB_BaseMap
    base.rgb = LinearToSrgb(base.rgb);
#endif
    outColor *= base;
#endif
#ifdef ALPHA_TEST
    if (outColor.a < _Cutoff) discard;
#endif
#ifndef ALPHA_BLEND
    outColor.a = 1.0;
#endif
}
#endif
