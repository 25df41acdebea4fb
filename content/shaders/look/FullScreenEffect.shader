// The full-screen effect: the picture so far, "_FullScreenEffectRT", washed towards a warm white by
// "_intensity". With FLASH it also shakes, "_QuiverSpeed" times a second by up to
// "_RandomQuiverController" hundredths of the screen, and flashes.
{
  "name": "Look/FullScreenEffect",
  "properties": {"_intensity": 0, "_QuiverSpeed": 0, "_RandomQuiverController": 0,
                 "_WhiteColor": "#FFF8EE"}
}
---
#include "fullscreen.glsl"
#pragma keywords FLASH

uniform sampler2D _FullScreenEffectRT;

#ifdef FRAGMENT
float Noise(float t) {
    return fract(sin(t * 12.9898) * 43758.5453) - 0.5;
}

void main() {
    vec2 uv = vUv;
#ifdef FLASH
    float beat = floor(_Time * _QuiverSpeed);
    uv += vec2(Noise(beat), Noise(beat + 7.0)) * (_RandomQuiverController * 0.01);
#endif
    vec3 picture = texture(_FullScreenEffectRT, clamp(uv, 0.0, 1.0)).rgb;
    outColor = vec4(mix(picture, _WhiteColor.rgb, saturate(_intensity)), 1.0);
}
#endif
