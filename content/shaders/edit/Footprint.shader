{
  "name": "Edit/Footprint",
  "queue": 2910,
  // _ScaleDir is the footprint's extent in world units.
  "properties": {"_OutlineColor": "#00FF0064", "_ScaleDir": [0.25, 0.25, 0, 0]},
  "passes": [
    {"blend": "Alpha", "cull": "Off", "depthWrite": false},
    // What it collides with usually covers it, so it shows through faintly.
    {"name": "Covered", "blend": "Alpha", "cull": "Off", "depthWrite": false, "depthTest": "Greater"}
  ]
}
---
#include "vertex.glsl"

VARYING vec2 vPlace;

#ifdef VERTEX
void main() {
    vPlace = inUv * _ScaleDir.xy;
    // The node lies in the middle of the footprint's lower right grid unit. Its scale is ignored.
    vec2 local = vPlace + vec2(0.125 - _ScaleDir.x, -0.125);
    mat4x3 node = transpose(PlacementRows());
    vec3 world = node[3] + normalize(node[0]) * local.x + normalize(node[1]) * local.y;
    gl_Position = ToClip(world + normalize(TowardsEye(world)) * 0.04);
}
#endif

#ifdef FRAGMENT
void main() {
    vec2 pixels = min(vPlace, _ScaleDir.xy - vPlace) / fwidth(vPlace);
    float rim = saturate(2.5 - min(pixels.x, pixels.y));
    outColor = mix(_OutlineColor, vec4(_OutlineColor.rgb * 0.8, 0.9), rim);
#ifdef PASS_Covered
    outColor.a *= 0.5;
#endif
}
#endif
