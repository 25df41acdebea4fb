// One blit of the down-sampled screen blur: four taps on the diagonals, "_blurOffset" texels out.
{"name": "Look/ScreenBlur", "properties": {"_MainTex": "black"}}
---
#include "fullscreen.glsl"

uniform float _blurOffset;

#ifdef FRAGMENT
void main() {
    vec2 step = _MainTex_TexelSize.xy * _blurOffset;
    vec4 sum = texture(_MainTex, vUv + vec2(step.x, step.y));
    sum += texture(_MainTex, vUv + vec2(-step.x, step.y));
    sum += texture(_MainTex, vUv + vec2(step.x, -step.y));
    sum += texture(_MainTex, vUv + vec2(-step.x, -step.y));
    outColor = vec4(sum.rgb * 0.25, 1.0);
}
#endif
