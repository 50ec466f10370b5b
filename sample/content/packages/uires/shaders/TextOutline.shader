shader UI/TextOutline
queue 3000
texture _MainTex
color _Color
color _OutlineColor 0.18 0.23 0.35 1
float _OutlineWidth 1.5
blend srcAlpha oneMinusSrcAlpha one oneMinusSrcAlpha
cull off
depthWrite off

[common]
varying vec2 uv;
varying vec4 tint;
varying vec4 glyph;

[vertex]
void main() {
    gl_Position = ClipPosition();
    uv = a_Uv0;
    tint = a_Color * _Color;
    // The glyph's own rectangle of the font texture: the grown quad samples nothing of its neighbours.
    glyph = vec4(a_Uv1, a_Uv2);
}

[fragment]
float Coverage(vec2 at) {
    bool inside = all(greaterThanEqual(at, glyph.xy)) && all(lessThanEqual(at, glyph.zw));
    return inside ? texture(_MainTex, at).a : 0.0;
}

void main() {
    vec2 texel = _OutlineWidth / vec2(textureSize(_MainTex, 0));
    float own = Coverage(uv);
    float ring = 0.0;
    for (int i = 0; i < 8; ++i) {
        float angle = float(i) * 0.7853982;
        ring = max(ring, Coverage(uv + vec2(cos(angle), sin(angle)) * texel));
    }
    o_Color = vec4(mix(_OutlineColor.rgb, tint.rgb, own), max(own, ring) * tint.a);
}
