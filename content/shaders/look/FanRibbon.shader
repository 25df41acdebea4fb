// A ribbon that is tied at v = 1. As _AniLerp goes to 1 its free end rises by _Lift, and flutters.
{
  "name": "Kip/Special/FanRibbon",
  "properties": {"_BaseColor": "#FFFFFF", "_AniLerp": 0, "_Lift": [0, 0.2, 0.25], "_Flutter": 0.03},
  "passes": [{"cull": "Off"}]
}
---
#include "vertex.glsl"
#include "lighting.glsl"

VARYING vec3 vColor;

#ifdef VERTEX
void main() {
    float blown = (1.0 - inUv.y) * _AniLerp;
    Vertex vertex = ObjectVertex();
    vertex.position += (_Lift.xyz + sin(_Time * 18.0 + inUv.y * 9.0) * _Flutter) * blown;
    vertex = ToWorld(vertex);
    float facing = abs(dot(vertex.normal, _MainLightDirection));
    vec3 light = AmbientLight(vertex.normal) + MainLightColor() * Wrapped(facing);
    vColor = inColor.rgb * _BaseColor.rgb * sqrt(light);
    gl_Position = ToClip(vertex.position);
}
#else
void main() {
    outColor = vec4(vColor, 1.0);
}
#endif
