// The ground that a scene stands on. It shows its own colours whatever the light: _MainColor at the
// bottom of the view, _SecondColor at the top, and _ShadowColor where a shadow falls.
{
  "name": "Look/Ground",
  "properties": {"_MainColor": "#FFFFFF", "_SecondColor": "#FFFFFF", "_ShadowColor": "#C8C0D0"}
}
---
#include "vertex.glsl"
#include "shadows.glsl"
#pragma keywords _BACKLIGHT_ON

#ifdef SHADOWED
VARYING vec3 vShadowCoord;
#endif

#ifdef VERTEX
void main() {
    Vertex vertex = WorldVertex();
#ifdef SHADOWED
    vShadowCoord = ShadowCoord(vertex.position, vertex.normal);
#endif
    gl_Position = ToClip(vertex.position);
}
#else
void main() {
    vec2 place = gl_FragCoord.xy * _TargetSize.zw;
    vec3 color = mix(_MainColor.rgb, _SecondColor.rgb, place.y);
#ifdef _BACKLIGHT_ON
    // A halo behind whatever is in the middle of the view.
    float halo = saturate(1.0 - 2.5 * dot(place - 0.5, place - 0.5));
    color *= 0.96 + 0.08 * halo * halo;
#endif
#ifdef SHADOWED
    color = mix(color, _ShadowColor.rgb, (1.0 - Unshadowed(vShadowCoord)) * _ShadowParams.w);
#endif
    outColor = vec4(color, 1.0);
}
#endif
