{
  "name": "Text3D",
  "queue": 3000,
  "properties": {"_MainTex": "black", "_Color": "#FFFFFF"},
  "passes": [{"blend": "Alpha", "cull": "Off", "depthWrite": false}]
}
---
#include "vertex.glsl"
#include "text.glsl"

VARYING vec4 vColor;
VARYING vec4 vGlyph;

#ifdef VERTEX
void main() {
    vColor = inColor * _Color;
    vGlyph = vec4(inUv, inUv2);
    gl_Position = ToClip(WorldVertex().position);
}
#else
void main() {
    outColor = vColor * SampleGlyph(_MainTex, vGlyph.xy, vGlyph.zw);
}
#endif
