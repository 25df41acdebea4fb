// What a window looks out on: the day's view on _BaseMap, and as the room's light turns to night,
// the night's on _NightMap. Night is read off the light from the sky, so that any light of the
// room, or a fade between two, brings the sky that goes with it; the day's view dims a little with
// that light, as the wall around it does.
{
  "name": "Look/WindowView",
  "properties": {
    "_BaseColor": "#FFFFFF",
    "_BaseMap": "white",
    "_NightMap": "black"
  }
}
---
#include "unlit.glsl"

uniform vec4 _Ambient[3];  // From the sky, the horizon and the ground.

#ifdef FRAGMENT
void main() {
    float sky = dot(_Ambient[0].rgb, vec3(0.2126, 0.7152, 0.0722));
    // Daylight, a morning and a cloudy sky give 0.55 and more, a sunset 0.44, starlight 0.37 and
    // night 0.24: the stars come out between a sunset and starlight.
    float night = 1.0 - smoothstep(0.38, 0.42, sky);
    vec3 day = texture(_BaseMap, vUv).rgb * clamp(0.6 + sky, 0.0, 1.0);
    vec3 view = mix(day, texture(_NightMap, vUv).rgb, night);
    outColor = vec4(view * vColor.rgb * _BaseColor.rgb, 1.0);
}
#endif
