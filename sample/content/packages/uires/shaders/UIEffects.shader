shader UI/Effects
queue 3000
keywords Gray Light
texture _MainTex
color _Color
float _LightAmount 0.35
blend srcAlpha oneMinusSrcAlpha one oneMinusSrcAlpha
cull off
depthWrite off

[common]
varying vec2 uv;
varying vec4 tint;

[vertex]
void main() {
    gl_Position = ClipPosition();
    uv = ScaleAndOffset(a_Uv0, _MainTex_ST);
    tint = a_Color * _Color;
}

[fragment]
void main() {
    vec4 texel = texture(_MainTex, uv);
    if (texel.a < 0.001) discard;
    o_Color = texel * tint;
#ifdef Gray
    // A locked or unavailable control: its own brightness, without its colour.
    o_Color.rgb = vec3(dot(o_Color.rgb, vec3(0.3, 0.59, 0.11)));
#endif
#ifdef Light
    // A highlighted control: lifted toward white, keeping its alpha.
    o_Color.rgb = mix(o_Color.rgb, vec3(1.0), _LightAmount);
#endif
}
