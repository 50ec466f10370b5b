shader Unlit/Transparent Cutout Characters_L
queue 2450
texture _MainTex
color _Color 1 1 1 1
float _Cutoff 0.5
float _Blink 0
cull off

[common]
varying vec2 uv;

[vertex]
void main() {
    gl_Position = ClipPosition();
    uv = ScaleAndOffset(a_Uv0, _MainTex_ST);
}

[fragment]
// The low tier: the texture as it is, without shading.
void main() {
    vec4 texel = texture(_MainTex, uv) * _Color;
    if (texel.a < _Cutoff) discard;
    o_Color = vec4(mix(texel.rgb, vec3(1.0), _Blink), 1.0);
}
