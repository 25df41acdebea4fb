// The vertex stage of a blit or a sky box: one triangle over the whole target, at the far plane.

#include "common.glsl"

VARYING vec2 vUv;

uniform vec4 _MainTex_TexelSize;  // The inverses of the source's width and height, and those.

#ifdef VERTEX
void main() {
    vUv = vec2(gl_VertexID & 2, (gl_VertexID & 1) * 2);
    gl_Position = vec4(vUv * 2.0 - 1.0, 1.0, 1.0);
}
#endif
