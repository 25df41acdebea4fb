{
  "name": "Canvas",
  "queue": 3000,
  "properties": {"_MainTex": "white", "_Glyphs": "black", "_ZTest": 4},
  "passes": [{"blend": "Premultiplied", "cull": "Off", "depthWrite": false, "depthTest": "_ZTest"}]
}
---
// Draws all that a canvas shows; canvas_batches.cpp packs the vertices. Each shape is a distance
// from its edge, which is how it stays sharp at any scale.

#include "vertex.glsl"

VARYING vec4 vColor;
VARYING vec4 vPlace;       // The texture coordinates, and the way from the nearest corner's centre.
VARYING vec4 vClipMargin;  // The distance within each edge of the clip.
flat VARYING vec3 vShape;  // The radius, the stroke and the blur.

#ifdef VERTEX
void main() {
    vColor = inColor;
    vPlace = vec4(inUv, inUv2);
    vClipMargin = vec4(inPosition.xy - inTangent.xy, inTangent.zw - inPosition.xy);
    vShape = inNormal;
    gl_Position = ToClip((_ObjectToWorld * vec4(inPosition, 1.0)).xyz);
}
#else
void main() {
    float stroke = vShape.y;  // Below zero: the range of a glyph's distance field.
    float blur = vShape.z;    // Below zero: a picture (-1), a premultiplied one (-2), an emoji (-3).
    vec2 corner = vPlace.zw;
    float pixel = max(length(vec2(dFdx(corner.x), dFdy(corner.x))), 1e-5);

    vec4 ink = vec4(1.0);
    float depth = vShape.x;
#ifdef HAS_Glyphs
    if (stroke < 0.0 || blur < -2.5) {
        vec4 texel = textureLod(_Glyphs, vPlace.xy, 0.0);
        depth += (0.5 - texel.a) * stroke;
        ink = stroke < 0.0 ? ink : texel;
    } else
#endif
    {
        depth -= length(max(corner, 0.0)) + min(max(corner.x, corner.y), 0.0);
    }
#ifdef HAS_MainTex
    if (blur < 0.0 && blur > -2.5) {
        vec2 edge = 0.5 / vec2(textureSize(_MainTex, 0));
        ink = texture(_MainTex, clamp(vPlace.xy, edge, 1.0 - edge));
        ink.rgb *= blur > -1.5 ? ink.a : 1.0;
    }
#endif

    // A glyph drawn very small would otherwise never fade out within the reach of its field.
    float softness = max(stroke < 0.0 ? min(pixel, -0.9 * stroke) : pixel, blur);
    float cover = saturate(depth / softness + 0.5);
    if (blur > 0.0) cover = cover * cover * (3.0 - 2.0 * cover);
    if (stroke > 0.0) cover -= saturate((depth - stroke) / pixel + 0.5);
    if (any(lessThan(vClipMargin, vec4(0.0)))) cover = 0.0;
    outColor = ink * vec4(vColor.rgb, 1.0) * (vColor.a * cover);
}
#endif
