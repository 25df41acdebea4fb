// Shell fur over a skinned mesh, drawn by SkinnedShellBasedFur as one instanced draw: instance i
// of "_LayerCount" is shell i. The vertices come posed from "_VertexBuffer" (position, normal and
// tangent, in the space of "_ObjectToWorld"), and the texture coordinates and colours from their
// streams by their strides, offsets and component sizes in bits.
{
  "name": "Look/ShellFur",
  "properties": {
    "_BaseColor": "#F2B98F", "_TipColor": "#FFF3E6", "_RootShade": 0.45,
    "_Density": 70, "_Softness": 0.75, "_Gravity": 0.35,
    "_FurLength": 0.03, "_InitLength": 0.03, "_LayerCount": 1
  },
  "passes": [{"cull": "Back"}]
}
---
#include "common.glsl"
#include "./fur.glsl"

VARYING vec3 vPosition;
VARYING vec3 vNormal;
VARYING vec2 vUv;
VARYING vec4 vColor;
VARYING float vShell;

#ifdef VERTEX
layout(std430, binding = 1) readonly buffer _VertexBuffer { uint _VertexWords[]; };
layout(std430, binding = 2) readonly buffer _TexcoordBuffer { uint _TexcoordWords[]; };
layout(std430, binding = 3) readonly buffer _ColorBuffer { uint _ColorWords[]; };
uniform int _VertexBufferStride;
uniform int _TexcoordBufferStride;
uniform int _TexcoordBufferOffset;
uniform int _TexcoordFormatSize;
uniform int _ColorBufferStride;
uniform int _ColorBufferOffset;
uniform int _ColorFormatSize;
uniform mat4 _ObjectToWorld;

vec3 Float3At(int word) {
    return vec3(uintBitsToFloat(_VertexWords[word]), uintBitsToFloat(_VertexWords[word + 1]),
                uintBitsToFloat(_VertexWords[word + 2]));
}

vec2 Texcoord(int vertex) {
    int word = (vertex * _TexcoordBufferStride + _TexcoordBufferOffset) / 4;
    if (_TexcoordFormatSize == 32) {
        return vec2(uintBitsToFloat(_TexcoordWords[word]), uintBitsToFloat(_TexcoordWords[word + 1]));
    }
    if (_TexcoordFormatSize == 16) return unpackHalf2x16(_TexcoordWords[word]);
    return vec2(0.0);
}

vec4 VertexColor(int vertex) {
    if (_ColorFormatSize == 0) return vec4(1.0);
    int word = (vertex * _ColorBufferStride + _ColorBufferOffset) / 4;
    if (_ColorFormatSize == 8) return unpackUnorm4x8(_ColorWords[word]);
    return vec4(uintBitsToFloat(_ColorWords[word]), uintBitsToFloat(_ColorWords[word + 1]),
                uintBitsToFloat(_ColorWords[word + 2]), uintBitsToFloat(_ColorWords[word + 3]));
}

void main() {
    int word = gl_VertexID * (_VertexBufferStride / 4);
    vec3 position = (_ObjectToWorld * vec4(Float3At(word), 1.0)).xyz;
    vec3 normal = normalize(mat3(_ObjectToWorld) * Float3At(word + 3));
    float shell = float(gl_InstanceID) / max(_LayerCount, 1.0);
    // Outwards by the fur's length, and the tips bend under their weight.
    float along = (float(gl_InstanceID) + 1.0) / max(_LayerCount, 1.0);
    position += normal * (_FurLength * along);
    position.y -= _Gravity * _FurLength * along * along;
    vPosition = position;
    vNormal = normal;
    vUv = Texcoord(gl_VertexID);
    vColor = VertexColor(gl_VertexID);
    vShell = shell;
    gl_Position = _ViewProjection * vec4(position, 1.0);
}
#endif

#ifdef FRAGMENT
void main() {
    if (vShell > 0.0 && (!Furry(vColor) || StrandReach(vUv, vShell) <= 0.0)) discard;
    vec3 normal = normalize(gl_FrontFacing ? vNormal : -vNormal);
    outColor = vec4(FurShade(normal, vPosition, vShell, vColor), 1.0);
#ifdef FOG_ON
    outColor.rgb = Fogged(outColor.rgb, vPosition);
#endif
}
#endif
