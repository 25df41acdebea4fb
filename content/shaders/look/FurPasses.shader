// Fur for the renderer's fur pass: the pass draws "FurRendererBase" once and "FurRendererLayer"
// once a shell, with the global "_FUR_OFFSET" going from 0 towards 1. The passes are manual, so
// that cameras leave them to it; the first pass is the surface under the fur.
{
  "name": "Look/FurPasses",
  "properties": {
    "_BaseColor": "#BFE3F2", "_TipColor": "#F3FBFF", "_RootShade": 0.45,
    "_Density": 55, "_Softness": 0.75, "_FurLength": 0.035
  },
  "passes": [
    {"name": "Surface"},
    {"name": "FurRendererBase", "manual": true},
    {"name": "FurRendererLayer", "manual": true}
  ]
}
---
#include "vertex.glsl"
#include "./fur.glsl"

uniform float _FUR_OFFSET;

VARYING vec3 vPosition;
VARYING vec3 vNormal;
VARYING vec2 vUv;
VARYING vec4 vColor;

#ifdef VERTEX
void main() {
    Vertex vertex = WorldVertex();
#ifdef PASS_Surface
    float along = 0.0;
#else
    float along = _FUR_OFFSET + 0.05;
#endif
    vPosition = vertex.position + vertex.normal * (_FurLength * along);
    vNormal = vertex.normal;
    vUv = inUv;
    vColor = inColor;
    gl_Position = ToClip(vPosition);
}
#endif

#ifdef FRAGMENT
void main() {
#ifdef PASS_Surface
    float shell = 0.0;
#else
    float shell = _FUR_OFFSET;
    if (shell > 0.0 && StrandReach(vUv, shell) <= 0.0) discard;
#endif
    vec3 normal = normalize(gl_FrontFacing ? vNormal : -vNormal);
    outColor = vec4(FurShade(normal, vPosition, shell, vColor), 1.0);
}
#endif
