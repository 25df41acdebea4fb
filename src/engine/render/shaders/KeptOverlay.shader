{
  "name": "KeptOverlay",
  "queue": 4000,
  "properties": {"_MainTex": "black"},
  "passes": [{"blend": "Premultiplied", "cull": "Off", "depthWrite": false, "depthTest": "Always"}]
}
---
// Lays a picture of the target's size, premultiplied, over the same pixels of the target: the
// overlay's canvases as they were drawn into it over transparent black.

#include "vertex.glsl"

VARYING vec2 vUv;

#ifdef VERTEX
void main() {
    vUv = inPosition.xy * _TargetSize.zw;
    gl_Position = ToClip((_ObjectToWorld * vec4(inPosition, 1.0)).xyz);
}
#else
void main() {
    outColor = texture(_MainTex, vUv);
}
#endif
