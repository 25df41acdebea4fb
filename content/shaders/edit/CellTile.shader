{
  "name": "Edit/CellTile",
  "queue": 2930,
  "properties": {"_Fill": "#FFFFFF40", "_Border": "#FFFFFF"},
  "passes": [{"blend": "Alpha", "cull": "Off", "depthWrite": false}]
}
---
#include "unlit.glsl"

#ifdef FRAGMENT
void main() {
    const float radius = 0.06;
    vec2 corner = abs(vUv - 0.5) - (0.48 - radius);
    float outside = length(max(corner, 0.0)) + min(max(corner.x, corner.y), 0.0) - radius;
    float pixel = fwidth(outside);
    outColor = mix(_Fill, _Border, saturate((outside + 0.018) / pixel + 0.5));
    outColor.a *= saturate(0.5 - outside / pixel);
}
#endif
