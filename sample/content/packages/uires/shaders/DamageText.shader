shader Unlit/DamageText
queue 3000
texture _MainTex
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
    tint = a_Color;
}

[fragment]
void main() {
    // The digits take the gradient of the vertex colours; the letters keep their picture's own colours.
    o_Color = texture(_MainTex, uv) * tint;
}
