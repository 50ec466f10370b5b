shader Unlit/Premultiplied Colored
queue 3000
texture _MainTex
color _Color
blend one oneMinusSrcAlpha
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
    // A preview's picture was drawn over transparent black, so its colours already carry their alpha.
    vec4 texel = texture(_MainTex, uv);
    o_Color = texel * tint.a * vec4(tint.rgb, 1.0);
}
