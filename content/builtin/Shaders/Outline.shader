{
  "name": "Edit/Outline",
  "queue": 2460,
  "properties": {
    "_OutlineColor": "#FFFFFF",
    "_Outline": 0.03,  // Its width, in world units.
    "_Mode": 0         // The mesh swells away from its origin, or with 1 along its normals.
  },
  "passes": [{"cull": "Front"}]
}
---
#include "vertex.glsl"

#ifdef VERTEX
void main() {
    Vertex vertex = ObjectVertex();
    if (_Mode < 0.5) vertex.normal = vertex.position;
    vertex = ToWorld(vertex);
    gl_Position = ToClip(vertex.position + vertex.normal * _Outline);
}
#endif

#ifdef FRAGMENT
void main() {
    outColor = vec4(_OutlineColor.rgb, 1.0);
}
#endif
