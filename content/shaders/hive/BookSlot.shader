// A picture slot of the activity book: the picture on _BaseMap, cut to the shape in the alpha of
// _MaskMap, over the page it lies on. A slot that waits for its picture shows a pale card.
{
  "name": "Hive/BookSlot",
  "queue": 3000,
  "properties": {
    "_BaseColor": "#FFFFFF",
    "_BaseMap": "white",
    "_MaskMap": "white"
  },
  "passes": [{"blend": "Alpha", "depthWrite": false}]
}
---
#include "unlit.glsl"

#ifdef FRAGMENT
void main() {
    vec4 picture = texture(_BaseMap, vUv);
    float mask = texture(_MaskMap, vUv).a;
    outColor = vec4(vColor.rgb * _BaseColor.rgb * picture.rgb, mask * picture.a);
}
#endif
