// Lights, ambient light and fog. Light is summed in linear terms; its square root scales a colour.

#include "shadows.glsl"

uniform vec3 _MainLightColor;
uniform vec4 _Ambient[3];  // From the sky, the horizon and the ground.
uniform int _LightMask;    // Bit 0 is the main light, bit n + 1 extra light n.

// Lets light reach a little way round a form, as it does on soft plastic.
float Wrapped(float facing) {
    return saturate(facing * 0.72 + 0.28);
}

vec3 AmbientLight(vec3 normal) {
    return _Ambient[1].rgb + (_Ambient[0].rgb - _Ambient[1].rgb) * max(normal.y, 0.0) +
           (_Ambient[2].rgb - _Ambient[1].rgb) * max(-normal.y, 0.0);
}

vec3 MainLightColor() {
    return _MainLightColor * float(_LightMask & 1);
}

uniform float _QualityLevel_Low;
uniform float LowAdditionalLight;
uniform vec4 LowAdditionalColor;
uniform vec4 LowAdditionalDirection;

// Stands in for the extra lights on devices that afford none.
vec3 FillLight(vec3 normal) {
    return LowAdditionalColor.rgb * (LowAdditionalLight * _QualityLevel_Low) *
           Wrapped(dot(normal, LowAdditionalDirection.xyz));
}

#include "line_lights.glsl"

#ifdef EXTRA_LIGHTS
uniform vec4 _ExtraLights[24];  // For each: its place; its colour and 1 / range^2; its cone.

// EXTRA_LIGHT_COUNT, the camera's number of extra lights, is compiled in, so that the loop unrolls
// into straight code that reads its uniforms directly; EXTRA_LIGHT_DIRECTIONAL has bit n set if
// light n is directional, which then reaches everything from one way, its place being that way.
vec3 ExtraLight(vec3 position, vec3 normal) {
    vec3 light = vec3(0.0);
    for (int index = 0; index < EXTRA_LIGHT_COUNT; ++index) {
        vec4 place = _ExtraLights[3 * index];
        vec4 color = _ExtraLights[3 * index + 1];
        float reaches = float((_LightMask >> (index + 1)) & 1);
        if (((EXTRA_LIGHT_DIRECTIONAL >> index) & 1) != 0) {
            light += color.rgb * (reaches * Wrapped(dot(normal, place.xyz)));
        } else {
            vec4 cone = _ExtraLights[3 * index + 2];
            vec3 toLight = place.xyz - position * place.w;
            float squared = max(dot(toLight, toLight), 1e-6);
            toLight *= inversesqrt(squared);
            float reach =
                saturate(1.0 - squared * color.w) * saturate(dot(toLight, cone.xyz) + cone.w);
            light += color.rgb * (reach * reach * reaches * Wrapped(dot(normal, toLight)));
        }
    }
    return light;
}
#endif

#ifdef FOG_ON
uniform vec4 _FogColor;
uniform vec4 _FogParams;  // Start, 1 / length, density, mode.

vec3 Fogged(vec3 color, vec3 position) {
    float depth = max((_View * vec4(position, 1.0)).z, 0.0);
    float thickness = depth * _FogParams.z;
    float fog = _FogParams.w < 0.5
                    ? saturate((depth - _FogParams.x) * _FogParams.y)
                    : 1.0 - exp(_FogParams.w < 1.5 ? -thickness : -thickness * thickness);
    return mix(color, _FogColor.rgb, fog);
}
#endif
