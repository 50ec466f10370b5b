shader UI/PosScaleChange
queue 3000
texture _MainTex
color _Color
vector _Position 0 0 0 0
vector _Scale 1 1 1 0
blend srcAlpha oneMinusSrcAlpha one oneMinusSrcAlpha
cull off
depthWrite off

[common]
varying vec2 uv;
varying vec4 tint;

[vertex]
void main() {
    // The group moves and grows as one, without a new layout.
    gl_Position = u_ViewProjection * (VertexToWorld() * vec4(a_Position * _Scale.xyz + _Position.xyz, 1.0));
    uv = ScaleAndOffset(a_Uv0, _MainTex_ST);
    tint = a_Color * _Color;
}

[fragment]
void main() { o_Color = texture(_MainTex, uv) * tint; }
