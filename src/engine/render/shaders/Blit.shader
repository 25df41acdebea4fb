{"name": "Blit", "properties": {"_MainTex": "black"}}
---
#include "fullscreen.glsl"

#ifdef FRAGMENT
void main() {
    outColor = texture(_MainTex, vUv);
}
#endif
