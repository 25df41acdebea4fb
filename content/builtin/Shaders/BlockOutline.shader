{
  "name": "Edit/BlockOutline",
  "queue": 2920,
  "properties": {
    "_OutlineColor": "#00FF99",
    "_Selection": [1, 1, 1, 1],  // Which edges are drawn: top, bottom, left, right.
    "_UVBoundary": 0.02,         // Their width, as a share of the quad.
    "_DrawInNormalDir": 0,       // The axis along which it stands off its surface: y, x or z.
    "_Fill": 0.1                 // The opacity within.
  },
  "passes": [{"blend": "Alpha", "cull": "Off", "depthWrite": false}]
}
---
#include "vertex.glsl"

VARYING vec2 vUv;

#ifdef VERTEX
void main() {
    vUv = inUv;
    vec3 normal = vec3(equal(vec3(_DrawInNormalDir), vec3(1.0, 0.0, 2.0)));
    gl_Position = ToClip(WorldVertex().position + normal * 0.005);
}
#endif

#ifdef FRAGMENT
void main() {
    vec4 toEdge = vec4(1.0 - vUv.y, vUv.y, vUv.x, 1.0 - vUv.x);
    vec4 edges = saturate((_UVBoundary - toEdge) / fwidth(toEdge) + 0.5) * _Selection;
    float line = max(max(edges.x, edges.y), max(edges.z, edges.w));
    outColor = vec4(_OutlineColor.rgb, _OutlineColor.a * max(line, _Fill));
}
#endif
