// For shaders that draw the mesh of a 3D text.

#ifdef FRAGMENT
// The straight colour of a glyph. `style` is the mesh's second texture coordinates: the value of
// the distance field at the glyph's edge, and whether it is an emoji instead.
vec4 SampleGlyph(sampler2D atlas, vec2 uv, vec2 style) {
    vec4 texel = texture(atlas, uv);
    float cover = saturate((texel.a - style.x) / max(fwidth(texel.a), 1e-4) + 0.5);
    return style.y > 0.5 ? vec4(texel.rgb / max(texel.a, 1e-4), texel.a) : vec4(vec3(1.0), cover);
}
#endif
