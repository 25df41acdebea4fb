// The vertex stage of a shader that needs only a mesh's texture coordinates and colours.

#include "vertex.glsl"

VARYING vec2 vUv;
VARYING vec4 vColor;

#ifdef VERTEX
void main() {
#ifdef UNLIT_UV2  // Defined before this file by a shader that reads the second coordinates.
    vUv = inUv2;
#else
    vUv = inUv;
#endif
    vColor = inColor;
    gl_Position = ToClip(WorldVertex().position);
}
#endif
