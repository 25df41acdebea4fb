{
  "name": "Edit/CellGrid",
  "queue": 2900,
  "properties": {"_LineColor": "#6F86B8", "_Units": 16},
  "passes": [{"blend": "Alpha", "depthWrite": false}]
}
---
#include "vertex.glsl"

VARYING vec2 vUnits;

#ifdef VERTEX
void main() {
    vUnits = inUv * _Units;
    vec3 world = WorldVertex().position;
    // Toward the eye, so that it clears its surface without moving on the screen.
    gl_Position = ToClip(world + normalize(TowardsEye(world)) * 0.03);
}
#endif

#ifdef FRAGMENT
// The coverage of lines that are `spacing` units apart and `width` pixels wide.
float Lines(float spacing, float width) {
    vec2 pixels = abs(fract(vUnits / spacing + 0.5) - 0.5) * spacing / fwidth(vUnits);
    return saturate(width * 0.5 + 0.5 - min(pixels.x, pixels.y));
}

void main() {
    float lines = max(Lines(1.0, 0.8) * 0.3, max(Lines(4.0, 1.0) * 0.5, Lines(_Units, 2.0) * 0.8));
    outColor = vec4(_LineColor.rgb, _LineColor.a * lines);
}
#endif
