// Both stages of a lit shader, in the soft toy look. The shader that includes this defines, for the
// fragment stage, `void Describe(inout Surface surface)`, which may read the varyings below.

#include "vertex.glsl"
#include "lighting.glsl"
#include "reflections.glsl"

VARYING vec3 vPosition;
VARYING vec3 vNormal;
VARYING vec2 vUv;
VARYING vec4 vColor;
#ifdef SURFACE_UV2  // Defined before this file by a shader that wants the second coordinates.
VARYING vec2 vUv2;
#endif
#ifdef SURFACE_TANGENT  // Likewise, by one that reads a normal map: in the world, w its handedness.
VARYING vec4 vTangent;
#endif
#ifdef SHADOWED
VARYING vec3 vShadowCoord;  // Lifted along the vertex normal.
VARYING vec3 vShadowLift;   // That lift, in the map.
#endif

#ifdef VERTEX
void main() {
    Vertex vertex = WorldVertex();
    vPosition = vertex.position;
    vNormal = vertex.normal;
    vUv = inUv;
    vColor = inColor;
#ifdef SURFACE_UV2
    vUv2 = inUv2;
#endif
#ifdef SURFACE_TANGENT
    vTangent = vertex.tangent;
#endif
#ifdef SHADOWED
    vShadowCoord = ShadowCoord(vertex.position, vertex.normal);
    vShadowLift = ShadowLiftInMap(vertex.normal);
#endif
    gl_Position = ToClip(vertex.position);
}
#endif

#ifdef FRAGMENT
struct Surface {
    vec4 color;
    vec3 normal;  // In the world, of length 1.
    vec3 emission;
    float smoothness;  // 0 is matt; 1 has a small, bright highlight.
    float rim;
    float cutoff;  // Of alpha, for a cut-out material.
    float metallic;  // 0 is paint or plastic; 1 bare metal, which its own colour tints.
    float occlusion;  // Of the light from around: 1 in the open, less in a fold of the form.
};

void Describe(inout Surface surface);

#ifdef REFLECTION_PROBES
// A glossy surface takes on what the probes see in the mirror direction, more so at a glancing
// angle; a matt one keeps its own colour. Metal mirrors it in its own colour.
vec3 Reflect(vec3 color, Surface surface, vec3 toEye, float grazing) {
    float gloss = surface.smoothness * surface.smoothness;
    float strength = gloss * (0.25 + 0.75 * grazing * grazing * grazing * grazing);
    if (strength <= 0.0) return color;
    vec4 reflected = ProbeReflection(vPosition, reflect(-toEye, surface.normal), surface.smoothness);
    vec3 tint = mix(vec3(1.0), surface.color.rgb, surface.metallic);
    return mix(color, reflected.rgb * tint, reflected.a * strength);
}
#endif

vec3 Shade(Surface surface) {
    vec3 albedo = surface.color.rgb;
    vec3 normal = surface.normal;
    vec3 toEye = normalize(TowardsEye(vPosition));
    float facing = dot(normal, _MainLightDirection);

    float direct = Wrapped(facing);
    float glint = saturate(facing * 3.0);
#ifdef SHADOWED
    // A form's own shadow fades in as it turns from the light, which hides the map's edge there.
    // A double-sided surface seen from behind is lifted off that face, or it shadows itself.
    glint *= Unshadowed(gl_FrontFacing ? vShadowCoord : vShadowCoord - 2.0 * vShadowLift);
    direct *= 1.0 - _ShadowParams.w * (1.0 - glint);
#endif
    vec3 light = AmbientLight(normal) * surface.occlusion + FillLight(normal) +
                 MainLightColor() * direct;
#ifdef EXTRA_LIGHTS
    light += ExtraLight(vPosition, normal);
#endif
#ifdef _CUSTOM_STYLIZED_LIGHT
    light += LineLight(vPosition, normal);
#endif
    light = sqrt(light);

    // Shade deepens a colour instead of greying it.
    vec3 color = albedo * light * (1.0 - (1.0 - albedo) * (0.36 - 0.36 * direct));

    float aligned = saturate(dot(normal, normalize(toEye + _MainLightDirection)));
    float tightness = 12.0 + 160.0 * surface.smoothness * surface.smoothness;
    float highlight = aligned / (tightness - tightness * aligned + aligned);
    float shine = highlight * highlight * glint * surface.smoothness * 0.7;

    // Metal spreads little light of its own, tints its highlight with its colour and mirrors the
    // sky and ground around it; with none, this changes nothing.
    float metal = surface.metallic;
    vec3 sheen = vec3(1.0);
    if (metal > 0.0) {
        vec3 mirrored = sqrt(AmbientLight(reflect(-toEye, normal)));
        color = color * (1.0 - 0.7 * metal) +
                albedo * mirrored * (metal * (0.3 + 0.5 * surface.smoothness));
        sheen = mix(vec3(1.0), albedo, metal) * (1.0 + 1.5 * metal);
    }
    color += MainLightColor() * sheen * shine;

    float grazing = 1.0 - saturate(dot(normal, toEye));
#ifdef REFLECTION_PROBES
    color = Reflect(color, surface, toEye, grazing);
#endif
    color += light * (albedo * 0.5 + 0.5) * (grazing * grazing * grazing * surface.rim);
    return color + surface.emission;
}

void main() {
    vec3 normal = normalize(gl_FrontFacing ? vNormal : -vNormal);
    Surface surface = Surface(vColor, normal, vec3(0.0), 0.25, 0.2, 0.5, 0.0, 1.0);
    Describe(surface);
#ifdef ALPHA_TEST
    if (surface.color.a < surface.cutoff) discard;
#endif
    outColor = vec4(Shade(surface), 1.0);
#ifdef FOG_ON
    outColor.rgb = Fogged(outColor.rgb, vPosition);
#endif
#ifdef ALPHA_BLEND
    outColor.a = surface.color.a;
#endif
}
#endif
