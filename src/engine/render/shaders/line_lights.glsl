// Up to four strips of light, which the app publishes as globals.

#pragma keywords _CUSTOM_STYLIZED_LIGHT

#ifdef _CUSTOM_STYLIZED_LIGHT
uniform float _LineLightCount;
uniform vec4 _TopPose[4];         // w: how far behind its plane light still falls.
uniform vec4 _RootPose[4];        // w: how much it matters which way a surface faces.
uniform vec4 _LineLightParam[4];  // The reach across, the intensity, the reach along, the gradient.
uniform vec4 _LineLightStyle[4];  // x: how far it is drawn in to a point. w: the gradient's offset.
uniform vec4 _LineLightTopColor[4];
uniform vec4 _LineLightRootColor[4];
uniform vec4 _LineLightPlane[4];

vec3 LineLight(vec3 position, vec3 normal) {
    vec3 light = vec3(0.0);
    for (int index = 0; index < int(_LineLightCount); ++index) {
        vec4 root = _RootPose[index], top = _TopPose[index];
        vec4 param = _LineLightParam[index], style = _LineLightStyle[index];
        vec3 strip = top.xyz - root.xyz;
        float squared = max(dot(strip, strip), 1e-6);
        float along = saturate(dot(position - root.xyz, strip) / squared);
        vec3 toLight = root.xyz + strip * mix(along, 0.5, style.x) - position;

        vec3 beyond = strip * (dot(toLight, strip) / squared);
        vec3 scaled = (toLight - beyond) / max(param.x, 1e-3) + beyond / max(param.z, 1e-3);
        float reach = saturate(1.0 - length(scaled));

        vec4 plane = _LineLightPlane[index];
        float ahead = saturate(1.0 + 8.0 * (dot(plane.xyz, position) + plane.w + top.w));
        float facing = dot(normal, toLight) * inversesqrt(max(dot(toLight, toLight), 1e-6));

        vec4 color = mix(_LineLightRootColor[index], _LineLightTopColor[index],
                         mix(0.5, pow(along, 1.0 + max(style.w, 0.0)), param.w));
        light += color.rgb * color.rgb *
                 (color.a * param.y * reach * reach * ahead * mix(1.0, Wrapped(facing), root.w));
    }
    return light;
}
#endif
