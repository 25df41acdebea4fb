// The box that stands in for a missing model: a soft checker whose cells follow the box's length,
// width and height (x of "_Length", "_Width" and "_Height", in cells), so that it reads as a box of
// that size even when drawn as a unit cube.
{
  "name": "Kip/FallBackBox",
  "properties": {"_BaseColor": "#FFD3CD", "_SecondColor": "#FFF1DC",
                 "_Length": [1, 0, 0, 0], "_Width": [1, 0, 0, 0], "_Height": [1, 0, 0, 0]}
}
---
#include "surface.glsl"

#ifdef FRAGMENT
void Describe(inout Surface surface) {
    vec3 cells = vec3(max(_Width.x, 1.0), max(_Height.x, 1.0), max(_Length.x, 1.0));
    vec3 local = vPosition * cells * 2.0;
    float checker = mod(floor(local.x) + floor(local.y) + floor(local.z), 2.0);
    surface.color.rgb *= mix(_BaseColor.rgb, _SecondColor.rgb, checker);
}
#endif
