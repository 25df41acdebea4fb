// The picture that a giver puts on a DIY gift prop, as the editor places it and as the room shows
// it. The picture turns about its centre by the 2 x 2 rotation _UVRotationColumn (its columns
// (cos a, sin a) and (-sin a, cos a)), then _BaseMap_ST tiles it by xy and shifts it by zw; it
// repeats beyond its edges. The alpha of _BaseColor is whether it shows at all: 0 until a picture
// comes, and then the surface lies clear.
{
  "name": "Space/DiyPicture",
  "properties": {
    "_BaseColor": "#FFFFFF00",
    "_BaseMap": "white",
    "_UVRotationColumn": [1, 0, 0, 1]
  },
  "passes": [{}]
}
---
#include "unlit.glsl"

#ifdef FRAGMENT
void main() {
    if (_BaseColor.a < 0.5) discard;
    mat2 rotation = mat2(_UVRotationColumn.xy, _UVRotationColumn.zw);
    vec2 uv = TransformUv(rotation * (vUv - 0.5) + 0.5, _BaseMap_ST);
    // Repeated by hand, whatever the picture's wrap mode; the gradients of the unwrapped
    // coordinates keep the seam from picking the smallest mip.
    vec4 picture = textureGrad(_BaseMap, fract(uv), dFdx(uv), dFdy(uv));
    outColor = vec4(picture.rgb * _BaseColor.rgb, 1.0);
}
#endif
