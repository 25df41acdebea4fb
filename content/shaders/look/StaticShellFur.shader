// Shell fur over a rigid mesh, drawn by StaticShellBasedFur as one instanced draw a submesh:
// instance i of "_LayerCount" is shell i, pushed out along the normal by "_FurLength".
{
  "name": "Look/StaticShellFur",
  "properties": {
    "_BaseColor": "#F7C6D6", "_TipColor": "#FFF4F8", "_RootShade": 0.45,
    "_Density": 60, "_Softness": 0.75, "_Gravity": 0.2,
    "_FurLength": 0.03, "_InitLength": 0.03, "_LayerCount": 1
  },
  "passes": [{"cull": "Back"}]
}
---
#include "vertex.glsl"
#include "./fur.glsl"

VARYING vec3 vPosition;
VARYING vec3 vNormal;
VARYING vec2 vUv;
VARYING vec4 vColor;
VARYING float vShell;

#ifdef VERTEX
void main() {
    Vertex vertex = WorldVertex();
    float along = (float(gl_InstanceID) + 1.0) / max(_LayerCount, 1.0);
    vec3 position = vertex.position + vertex.normal * (_FurLength * along);
    position.y -= _Gravity * _FurLength * along * along;
    vPosition = position;
    vNormal = vertex.normal;
    vUv = inUv;
    vColor = inColor;
    vShell = float(gl_InstanceID) / max(_LayerCount, 1.0);
    gl_Position = ToClip(position);
}
#endif

#ifdef FRAGMENT
void main() {
    if (vShell > 0.0 && (!Furry(vColor) || StrandReach(vUv, vShell) <= 0.0)) discard;
    vec3 normal = normalize(gl_FrontFacing ? vNormal : -vNormal);
    outColor = vec4(FurShade(normal, vPosition, vShell, vColor), 1.0);
#ifdef FOG_ON
    outColor.rgb = Fogged(outColor.rgb, vPosition);
#endif
}
#endif
