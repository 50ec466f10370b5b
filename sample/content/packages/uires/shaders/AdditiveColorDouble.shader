shader Mobile/Particles/Additive_ColorDouble
queue 3000
texture _MainTex
color _TintColor 0.5 0.5 0.5 0.5
blend one one
cull off
depthWrite off

[common]
varying vec2 uv;
varying vec4 tint;

[vertex]
void main() {
    gl_Position = ClipPosition();
    uv = ScaleAndOffset(a_Uv0, _MainTex_ST);
    tint = a_Color * _TintColor;
}

[fragment]
// Adds twice the tinted texture, so that a grey tint leaves the texture as it is.
void main() {
    vec4 texel = texture(_MainTex, uv) * tint * 2.0;
    o_Color = vec4(texel.rgb * texel.a, 1.0);
}
