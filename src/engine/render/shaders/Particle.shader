{
  "name": "Particle",
  "queue": 3000,
  "properties": {
    "_TintColor": "#FFFFFF",
    "_Alpha": 1,
    "_BaseMap": "white",
    // With no texture a particle is a disc: this much of its radius fades out, and it is pinched
    // into a four-pointed sparkle as _Sparkle goes to 1.
    "_Softness": 0.6,
    "_Sparkle": 0
  },
  "passes": [{"blend": "Alpha", "cull": "Off", "depthWrite": false}]
}
---
#include "unlit.glsl"

#ifdef FRAGMENT
void main() {
    outColor = vColor * _TintColor;
    outColor.a *= _Alpha;
#ifdef HAS_BaseMap
    outColor *= texture(_BaseMap, TransformUv(vUv, _BaseMap_ST));
#else
    vec2 offset = abs(vUv * 2.0 - 1.0);
    float radius = mix(length(offset), sqrt(offset.x) + sqrt(offset.y), _Sparkle);
    outColor.a *= 1.0 - smoothstep(0.98 - _Softness, 1.0, radius);
#endif
}
#endif
