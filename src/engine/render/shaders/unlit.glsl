// The vertex stage of a shader that needs only a mesh's texture coordinates and colours.

#include "vertex.glsl"

VARYING vec2 vUv;
VARYING vec4 vColor;

#ifdef VERTEX
void main() {
    vUv = inUv;
    vColor = inColor;
    gl_Position = ToClip(WorldVertex().position);
}
#endif
