shader UI/AlphaLerpMask
queue 3000
texture _MainTex
color _Color
int _Direction 0
float _LerpRate 0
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
    // The wipe runs along the picture's own coordinates: 0 and 1 across, 2 and 3 up; the even ones forward.
    float along = _Direction < 2 ? uv.x : uv.y;
    bool forward = _Direction == 0 || _Direction == 2;
    float shown = forward ? step(along, _LerpRate) : step(_LerpRate, along);
    o_Color = texture(_MainTex, uv) * tint;
    o_Color.a *= shown;
}
