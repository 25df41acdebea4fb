// What the reflection probes that the camera sees reflect: probe 0 is the more important, or of
// the same importance as probe 1 when _ProbeBlend is 1.

#ifdef REFLECTION_PROBES
uniform samplerCube _ProbeCube0;
uniform samplerCube _ProbeCube1;
uniform vec4 _ProbeBoxMin[2];    // The box's corner, and the distance beyond it that it fades over.
uniform vec4 _ProbeBoxMax[2];    // The other corner, and 1 if it projects onto the box.
uniform vec4 _ProbePosition[2];  // Where it captured, and its last mipmap level.
uniform float _ProbeCount;
uniform float _ProbeBlend;

// Cube maps are laid out for the other handedness.
vec3 ProbeDirection(vec3 direction) {
    return vec3(direction.xy, -direction.z);
}

// 1 inside the box, falling to 0 at its blend distance beyond it.
float ProbeReach(int probe, vec3 position) {
    vec3 outside = max(max(_ProbeBoxMin[probe].xyz - position, position - _ProbeBoxMax[probe].xyz),
                       0.0);
    float beyond = length(outside);
    float fade = _ProbeBoxMin[probe].w;
    return fade > 0.0 ? saturate(1.0 - beyond / fade) : step(beyond, 0.0);
}

// Where a ray from `position` leaves the box, as seen from where the probe captured: so a room's
// walls in the cube meet the walls that the ray meets.
vec3 ProbeRay(int probe, vec3 position, vec3 direction) {
    if (_ProbeBoxMax[probe].w < 0.5) return direction;
    vec3 toMax = (_ProbeBoxMax[probe].xyz - position) / direction;
    vec3 toMin = (_ProbeBoxMin[probe].xyz - position) / direction;
    vec3 leaving = max(toMax, toMin);
    float distance = min(min(leaving.x, leaving.y), leaving.z);
    if (distance <= 0.0) return direction;  // Outside the box, in its fade.
    return position + direction * distance - _ProbePosition[probe].xyz;
}

// The reflected colour, and how much of it the probes cover, from 0 to 1.
vec4 ProbeReflection(vec3 position, vec3 direction, float smoothness) {
    float blur = 1.0 - smoothness;
    float reach0 = ProbeReach(0, position);
    vec3 ray0 = ProbeDirection(ProbeRay(0, position, direction));
    vec3 color = textureLod(_ProbeCube0, ray0, blur * _ProbePosition[0].w).rgb * reach0;
    float cover = reach0;
    if (_ProbeCount > 1.5) {
        float reach1 = ProbeReach(1, position);
        vec3 ray1 = ProbeDirection(ProbeRay(1, position, direction));
        vec3 far = textureLod(_ProbeCube1, ray1, blur * _ProbePosition[1].w).rgb;
        if (_ProbeBlend > 0.5) {
            float total = reach0 + reach1;
            color = total > 0.0 ? (color + far * reach1) / total * max(reach0, reach1) : color;
            cover = max(reach0, reach1);
        } else {
            float share = reach1 * (1.0 - reach0);
            color += far * share;
            cover += share;
        }
    }
    return vec4(cover > 0.0 ? color / cover : vec3(0.0), cover);
}
#endif
