// Glass that shows what lies behind it, bent a little, from the camera's copy of what is opaque
// ("_CameraOpaqueTexture"): an object of it wants an OpaqueTexCounter, which keeps the copy on.
{
  "name": "Look/OpaqueGlass",
  "properties": {"_BaseColor": "#DDF3FF", "_Refraction": 0.04, "_Rim": 0.8},
  "passes": [{"depthWrite": false, "cull": "Back"}]
}
---
#include "vertex.glsl"
#include "lighting.glsl"

uniform sampler2D _CameraOpaqueTexture;

VARYING vec3 vPosition;
VARYING vec3 vNormal;

#ifdef VERTEX
void main() {
    Vertex vertex = WorldVertex();
    vPosition = vertex.position;
    vNormal = vertex.normal;
    gl_Position = ToClip(vertex.position);
}
#endif

#ifdef FRAGMENT
void main() {
    vec3 normal = normalize(vNormal);
    vec3 toEye = normalize(TowardsEye(vPosition));
    vec2 screen = gl_FragCoord.xy * _TargetSize.zw;
    vec2 bent = screen + (mat3(_View) * normal).xy * _Refraction;
    vec3 behind = texture(_CameraOpaqueTexture, clamp(bent, 0.0, 1.0)).rgb;
    float grazing = 1.0 - saturate(dot(normal, toEye));
    vec3 color = behind * _BaseColor.rgb + MainLightColor() * pow(grazing, 3.0) * _Rim;
    float aligned = saturate(dot(normal, normalize(toEye + _MainLightDirection)));
    color += MainLightColor() * pow(aligned, 60.0) * 0.8;
    outColor = vec4(color, 1.0);
}
#endif
