// Lays up to five stickers over a skin texture. A keyword gives their number when it is above one.
{
  "name": "Avatar/MakeupBlend",
  "properties": {
    "_MainTex": "white",
    "_AddedTex1": "black", "_LayerColor1": "#FFFFFF",
    "_AddedTex2": "black", "_LayerColor2": "#FFFFFF",
    "_AddedTex3": "black", "_LayerColor3": "#FFFFFF",
    "_AddedTex4": "black", "_LayerColor4": "#FFFFFF",
    "_AddedTex5": "black", "_LayerColor5": "#FFFFFF"
  }
}
---
#include "fullscreen.glsl"
#pragma keywords _TEXADD2 _TEXADD3 _TEXADD4 _TEXADD5

#if defined(_TEXADD5)
#define LAYERS 5
#elif defined(_TEXADD4)
#define LAYERS 4
#elif defined(_TEXADD3)
#define LAYERS 3
#elif defined(_TEXADD2)
#define LAYERS 2
#else
#define LAYERS 1
#endif

#ifdef FRAGMENT
void Lay(sampler2D sticker, vec4 scaleOffset, vec4 tint) {
    vec2 uv = TransformUv(vUv, scaleOffset);
    vec2 inside = step(0.0, uv) * step(uv, vec2(1.0));
    vec4 color = texture(sticker, uv) * tint;
    outColor.rgb = mix(outColor.rgb, color.rgb, color.a * inside.x * inside.y);
}

void main() {
    outColor = texture(_MainTex, vUv);
    Lay(_AddedTex1, _AddedTex1_ST, _LayerColor1);
#if LAYERS > 1
    Lay(_AddedTex2, _AddedTex2_ST, _LayerColor2);
#endif
#if LAYERS > 2
    Lay(_AddedTex3, _AddedTex3_ST, _LayerColor3);
#endif
#if LAYERS > 3
    Lay(_AddedTex4, _AddedTex4_ST, _LayerColor4);
#endif
#if LAYERS > 4
    Lay(_AddedTex5, _AddedTex5_ST, _LayerColor5);
#endif
}
#endif
