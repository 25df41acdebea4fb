// A mesh's vertices, and their way into the world: blend shapes, then bones or an instance's place.

#include "common.glsl"

#ifdef VERTEX
layout(location = 0) in vec3 inPosition;
layout(location = 1) in vec3 inNormal;
layout(location = 2) in vec4 inTangent;
layout(location = 3) in vec2 inUv;
layout(location = 4) in vec2 inUv2;
layout(location = 5) in vec4 inColor;

uniform mat4 _ObjectToWorld;

#if defined(SKINNED) || defined(INSTANCED)
layout(std140, binding = 0) uniform Palette {
    mat3x4 _Palette[256];  // The first three rows of each matrix.
};
#endif

#ifdef SKINNED
layout(location = 6) in vec4 inBones;
layout(location = 7) in vec4 inWeights;  // The heaviest first.
uniform int _SkinWeights;
#endif

#ifdef MORPHED
layout(binding = 0) uniform highp sampler2D _MorphDeltas;
uniform vec2 _Morphs[48];   // A shape and its weight.
uniform ivec2 _MorphSizes;  // The number of those, and of vertices.
#endif

struct Vertex {
    vec3 position;
    vec3 normal;
    vec4 tangent;
};

mat3x4 PlacementRows() {
#if defined(SKINNED)
    mat3x4 rows = _Palette[int(inBones.x)] * inWeights.x;
    float total = inWeights.x;
    vec3 bones = inBones.yzw;
    vec3 weights = inWeights.yzw;
    for (int used = 1; used < _SkinWeights && weights.x > 0.0; ++used) {
        rows += _Palette[int(bones.x)] * weights.x;
        total += weights.x;
        bones = bones.yzx;
        weights = weights.yzx;
    }
    return rows / total;
#elif defined(INSTANCED)
    return _Palette[gl_InstanceID];
#else
    return mat3x4(transpose(_ObjectToWorld));
#endif
}

Vertex ObjectVertex() {
    Vertex vertex = Vertex(inPosition, inNormal, inTangent);
#ifdef MORPHED
    for (int index = 0; index < _MorphSizes.x; ++index) {
        int texel = 2 * (int(_Morphs[index].x) * _MorphSizes.y + gl_VertexID);
        ivec2 at = ivec2(texel & 2047, texel >> 11);
        vertex.position += texelFetch(_MorphDeltas, at, 0).xyz * _Morphs[index].y;
        vertex.normal += texelFetch(_MorphDeltas, at + ivec2(1, 0), 0).xyz * _Morphs[index].y;
    }
#endif
    return vertex;
}

Vertex ToWorld(Vertex vertex) {
    mat3x4 rows = PlacementRows();
    vec3 x = rows[0].xyz, y = rows[1].xyz, z = rows[2].xyz;
    // The cofactors keep normals upright under an uneven scale.
    mat3 cofactors = mat3(cross(y, z), cross(z, x), cross(x, y));
    float handedness = dot(x, cofactors[0]) < 0.0 ? -1.0 : 1.0;
    return Vertex(vec4(vertex.position, 1.0) * rows,
                  normalize(vertex.normal * cofactors) * handedness,
                  vec4(normalize(vertex.tangent.xyz * mat3(x, y, z)), vertex.tangent.w * handedness));
}

Vertex WorldVertex() {
    return ToWorld(ObjectVertex());
}

vec4 ToClip(vec3 worldPosition) {
    return _ViewProjection * vec4(worldPosition, 1.0);
}
#endif
