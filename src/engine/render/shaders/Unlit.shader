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
#include "unlit.glsl"

#ifdef FRAGMENT
void main() {
    outColor = vColor * _BaseColor;
#ifdef HAS_BaseMap
    outColor *= texture(_BaseMap, TransformUv(vUv, _BaseMap_ST));
#endif
#ifdef ALPHA_TEST
    if (outColor.a < _Cutoff) discard;
#endif
#ifndef ALPHA_BLEND
    outColor.a = 1.0;
#endif
}
#endif
