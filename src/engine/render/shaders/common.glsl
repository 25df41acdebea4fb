// What every shader can know about the camera.

uniform mat4 _View;
uniform mat4 _Projection;
uniform mat4 _ViewProjection;
uniform vec4 _Eye;         // The camera's position and 1; if orthographic, the way to it and 0.
uniform vec4 _TargetSize;  // Width and height in pixels, and their inverses.
uniform float _Time;       // Scaled seconds.

#define saturate(value) clamp(value, 0.0, 1.0)

// Not of length 1.
vec3 TowardsEye(vec3 worldPosition) {
    return _Eye.xyz - worldPosition * _Eye.w;
}

vec2 TransformUv(vec2 uv, vec4 scaleOffset) {
    return uv * scaleOffset.xy + scaleOffset.zw;
}

// Colours are shaded in their sRGB form; an sRGB texture samples as linear, so that it filters
// right, and is turned back.
vec3 LinearToSrgb(vec3 linear) {
    vec3 curved = 1.055 * pow(max(linear, vec3(0.0031308)), vec3(1.0 / 2.4)) - 0.055;
    return mix(linear * 12.92, curved, step(vec3(0.0031308), linear));
}

#ifdef FRAGMENT
layout(location = 0) out vec4 outColor;
#endif
