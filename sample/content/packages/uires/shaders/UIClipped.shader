shader Effect/UIClipped
queue 3100
texture _MainTex
color _TintColor 1 1 1 1
vector _ClipRect -100000 -100000 100000 100000
blend srcAlpha one
cull off
depthWrite off

[common]
varying vec2 uv;
varying vec4 tint;
varying vec3 world;

[vertex]
void main() {
    vec4 at = WorldPosition();
    world = at.xyz;
    gl_Position = u_ViewProjection * at;
    uv = ScaleAndOffset(a_Uv0, _MainTex_ST);
    tint = a_Color * _TintColor;
}

[fragment]
void main() {
    // An effect inside a scrolled list shows only within the list's view: left, bottom, right, top in the world.
    if (world.x < _ClipRect.x || world.y < _ClipRect.y || world.x > _ClipRect.z || world.y > _ClipRect.w) discard;
    o_Color = texture(_MainTex, uv) * tint;
}
