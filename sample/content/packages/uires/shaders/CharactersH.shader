shader Unlit/Transparent Cutout Characters_H
queue 2450
texture _MainTex
color _Color 1 1 1 1
color _TintColor 1 1 1 1
float _Cutoff 0.5
float _Blink 0
blend srcAlpha oneMinusSrcAlpha
cull off

[common]
varying vec2 uv;
varying vec3 normal;
varying vec3 world;

[vertex]
void main() {
    vec4 position = WorldPosition();
    gl_Position = u_ViewProjection * position;
    uv = ScaleAndOffset(a_Uv0, _MainTex_ST);
    normal = WorldNormal();
    world = position.xyz;
}

[fragment]
// The high tier: the key light of the mid tier, warmed, with a rim toward the edges; "_TintColor" tints it and its
// alpha fades the whole model.
void main() {
    vec4 texel = texture(_MainTex, uv) * _Color;
    if (texel.a < _Cutoff) discard;
    float key = 0.5 + 0.5 * dot(normal, normalize(vec3(0.4, 1.0, -0.6)));
    float facing = length(normal) > 0.5 ? abs(dot(normal, normalize(u_CameraPosition - world))) : 1.0;
    float rim = pow(1.0 - facing, 3.0);
    vec3 shaded = texel.rgb * (0.45 + 0.55 * key) * vec3(1.15, 1.02, 0.85) + rim * vec3(0.35, 0.3, 0.25);
    o_Color = vec4(mix(shaded, vec3(1.0), _Blink) * _TintColor.rgb, _TintColor.a);
}
