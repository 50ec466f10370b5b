shader Particles/Alpha Blended Gradient
queue 3000
texture _MainTex
texture _Mask
color _TintColor 1 1 1 1
color _TintColorA 1 1 1 1
color _TintColorB 1 1 1 1
blend srcAlpha oneMinusSrcAlpha one oneMinusSrcAlpha
cull off
depthWrite off

[common]
varying vec2 uv;
varying vec2 maskUv;
varying vec4 tint;

[vertex]
// The gradient runs from B at the bottom to A at the top of each particle; the mask's red takes the alpha away.
void main() {
    gl_Position = ClipPosition();
    uv = ScaleAndOffset(a_Uv0, _MainTex_ST);
    maskUv = ScaleAndOffset(a_Uv0, _Mask_ST);
    tint = a_Color * _TintColor * mix(_TintColorB, _TintColorA, a_Uv0.y);
}

[fragment]
void main() {
    vec4 texel = texture(_MainTex, uv) * tint;
    texel.a *= texture(_Mask, maskUv).r;
    o_Color = texel;
}
