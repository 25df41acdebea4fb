// Draws the shadow of any material whose own shader has no pass "ShadowCaster".
{
  "name": "ShadowCaster",
  "properties": {"_BaseColor": "#FFFFFF", "_BaseMap": "white", "_Cutoff": 0.5},
  "passes": [{"name": "ShadowCaster"}]
}
---
#include "unlit.glsl"

#ifdef FRAGMENT
void main() {
#ifdef ALPHA_TEST
    float alpha = texture(_BaseMap, TransformUv(vUv, _BaseMap_ST)).a * _BaseColor.a * vColor.a;
    if (alpha < _Cutoff) discard;
#endif
}
#endif
