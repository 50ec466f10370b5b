shader UI/EmojiText
queue 3000
texture _MainTex
texture _EmojiTex
color _Color
blend srcAlpha oneMinusSrcAlpha one oneMinusSrcAlpha
cull off
depthWrite off

[common]
varying vec2 uv;
varying vec4 tint;

[vertex]
void main() {
    gl_Position = ClipPosition();
    uv = a_Uv0;
    tint = a_Color * _Color;
}

[fragment]
void main() {
    // A chat line's emoji share its mesh: their corners lie one to the right of the glyphs' texture, in the atlas.
    if (uv.x >= 1.0) {
        o_Color = texture(_EmojiTex, vec2(uv.x - 1.0, uv.y));
        o_Color.a *= tint.a;
    } else {
        o_Color = texture(_MainTex, uv) * tint;
    }
}
