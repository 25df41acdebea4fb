// The picture of a photo wall: two pictures, blended from _BaseMap (0) to _SecondMap (1) by
// _MapLerp, which the wall's switch animations move. A slot without a picture shows the paper.
{
  "name": "Space/PhotoWall",
  "properties": {
    "_BaseColor": "#FFFFFF",
    "_BaseMap": "white",
    "_SecondMap": "white",
    "_MapLerp": 0
  },
  "passes": [{}]
}
---
#include "unlit.glsl"

#ifdef FRAGMENT
void main() {
    vec4 first = texture(_BaseMap, vUv);
    vec4 second = texture(_SecondMap, vUv);
    outColor = vColor * _BaseColor * mix(first, second, saturate(_MapLerp));
    outColor.a = 1.0;
}
#endif
