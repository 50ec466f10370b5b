shader vorn/FadeBlackEffect
texture _MainTex
float _Amount 0
cull off
depthTest always
depthWrite off

[common]
varying vec2 uv;

[vertex]
void main() {
    gl_Position = ClipPosition();
    uv = a_Uv0;
}

[fragment]
// The picture of the scene, darkened as "_Amount" goes from 0 to 1, down to a fifth of its light.
void main() {
    vec4 picture = texture(_MainTex, uv);
    o_Color = vec4(picture.rgb * (1.0 - 0.8 * clamp(_Amount, 0.0, 1.0)), picture.a);
}
