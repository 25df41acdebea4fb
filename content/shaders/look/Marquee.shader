// A 3D text behind a window of _ClipSize, centred on its node. It runs from the start offset to the
// end offset at _Speed units a second, or while _DebugSwitch is 1 stands at _DebugOffsetX.
{
  "name": "Look/Marquee",
  "queue": 3000,
  "properties": {
    "_MainTex": "black", "_Color": "#FFFFFF", "_ClipSize": [1.6, 0.4], "_Speed": 0.4,
    "_VertexStartOffsetX": 0, "_VertexEndOffsetX": 0, "_VertexOffsetY": 0,
    "_DebugSwitch": 1, "_DebugOffsetX": 0
  },
  "passes": [{"blend": "Alpha", "cull": "Off", "depthWrite": false}]
}
---
#include "vertex.glsl"
#include "text.glsl"

VARYING vec4 vColor;
VARYING vec4 vGlyph;
VARYING vec2 vPlace;

#ifdef VERTEX
void main() {
    float run = max(_VertexStartOffsetX - _VertexEndOffsetX, 1e-3);
    float scrolled = _VertexStartOffsetX - mod(_Time * _Speed, run);
    Vertex vertex = ObjectVertex();
    vertex.position.xy += vec2(mix(scrolled, _DebugOffsetX, _DebugSwitch), _VertexOffsetY);
    vPlace = vertex.position.xy;
    vColor = inColor * _Color;
    vGlyph = vec4(inUv, inUv2);
    gl_Position = ToClip(ToWorld(vertex).position);
}
#else
void main() {
    vec2 inside = saturate((_ClipSize.xy * 0.5 - abs(vPlace)) / 0.03);
    outColor = vColor * SampleGlyph(_MainTex, vGlyph.xy, vGlyph.zw);
    outColor.a *= inside.x * inside.y;
}
#endif
