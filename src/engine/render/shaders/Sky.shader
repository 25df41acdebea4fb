// A backdrop that fades from the bottom of the view to its top.
{"name": "Sky", "properties": {"_TopColor": "#FBE3E6", "_BottomColor": "#FFF4E2"}}
---
#include "fullscreen.glsl"

#ifdef FRAGMENT
void main() {
    outColor = mix(_BottomColor, _TopColor, smoothstep(0.0, 1.0, vUv.y));
}
#endif
