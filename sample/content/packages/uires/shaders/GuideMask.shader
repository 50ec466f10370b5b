shader UI/GuideMask
queue 3000
keywords Cull_Rect Cull_Circle
texture _MainTex
color _Color
vector _MaskCull 0 0 0 0
blend srcAlpha oneMinusSrcAlpha one oneMinusSrcAlpha
cull off
depthWrite off

[common]
varying vec2 uv;
varying vec4 tint;
varying vec2 local;

[vertex]
void main() {
    gl_Position = ClipPosition();
    uv = ScaleAndOffset(a_Uv0, _MainTex_ST);
    tint = a_Color * _Color;
    local = a_Position.xy;
}

[fragment]
void main() {
    o_Color = texture(_MainTex, uv) * tint;
    // The hole of a tutorial step lets the player see, and touch, what lies below.
#ifdef Cull_Rect
    if (all(greaterThanEqual(local, _MaskCull.xy)) && all(lessThanEqual(local, _MaskCull.zw))) discard;
#endif
#ifdef Cull_Circle
    if (distance(local, _MaskCull.xy) <= _MaskCull.z) discard;
#endif
}
