shader Unlit/Transparent Cutout Characters_M
queue 2450
texture _MainTex
color _Color 1 1 1 1
float _Cutoff 0.5
float _Blink 0
cull off

[common]
varying vec2 uv;
varying vec3 normal;

[vertex]
void main() {
    gl_Position = ClipPosition();
    uv = ScaleAndOffset(a_Uv0, _MainTex_ST);
    normal = WorldNormal();
}

[fragment]
// The mid tier: shaded by a fixed key light from above and in front, whatever lights the scene.
void main() {
    vec4 texel = texture(_MainTex, uv) * _Color;
    if (texel.a < _Cutoff) discard;
    float key = 0.5 + 0.5 * dot(normal, normalize(vec3(0.4, 1.0, -0.6)));
    vec3 shaded = texel.rgb * (0.45 + 0.55 * key);
    o_Color = vec4(mix(shaded, vec3(1.0), _Blink), 1.0);
}
