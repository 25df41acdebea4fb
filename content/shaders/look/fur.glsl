// What the shell fur shaders share: the strands of a shell, and how the fur is lit. The shader
// declares _BaseColor (times the vertex colour), _TipColor (what the tips fade towards), _RootShade
// (0 to 1: how dark the roots are), _Density (strands along one unit of the texture coordinates)
// and _Softness (0 to 1: how much strands thin towards their tips).

#include "lighting.glsl"

float FurHash(vec2 cell) {
    return fract(sin(dot(cell, vec2(127.1, 311.7))) * 43758.5453);
}

// How far along a strand reaches at this point, 0 to 1: each cell of a grid holds one strand of a
// random height that thins towards its tip, and a finer grid fills in the gaps.
float StrandReach(vec2 uv, float shell) {
    float reach = 0.0;
    for (int grid = 0; grid < 2; ++grid) {
        float density = _Density * (grid == 0 ? 1.0 : 1.7);
        vec2 at = uv * density + float(grid) * 17.31;
        vec2 cell = floor(at);
        vec2 within = fract(at) - 0.5;
        within += (vec2(FurHash(cell + 3.7), FurHash(cell + 9.1)) - 0.5) * 0.35;
        float height = mix(0.55, 1.0, FurHash(cell));
        // The strand's radius shrinks with the shell, the more so the softer.
        float radius = 0.62 * (1.0 - _Softness * shell / height);
        float inside = 1.0 - length(within) / max(radius, 0.001);
        if (inside > 0.0 && shell <= height) reach = max(reach, inside);
    }
    return reach;
}

// Where the vertex colour is nearly black (eyes, noses) no fur grows.
bool Furry(vec4 vertexColor) {
    return dot(vertexColor.rgb, vec3(0.3, 0.59, 0.11)) > 0.18;
}

vec3 FurShade(vec3 normal, vec3 position, float shell, vec4 vertexColor) {
    vec3 albedo = mix(_BaseColor.rgb * vertexColor.rgb, _TipColor.rgb, shell * shell * 0.55);
    float occlusion = mix(1.0 - _RootShade, 1.0, sqrt(shell));
    float facing = dot(normal, _MainLightDirection);
    vec3 light = AmbientLight(normal) + FillLight(normal) + MainLightColor() * Wrapped(facing);
    light = sqrt(light);
    // Light that passes through the tips, seen against the sky.
    float grazing = 1.0 - saturate(abs(dot(normal, normalize(TowardsEye(position)))));
    vec3 sheen = MainLightColor() * (grazing * grazing * shell * 0.25);
    return albedo * light * occlusion + sheen;
}
