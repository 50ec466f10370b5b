shader UI/GaussBlurFront
queue 3000
texture _MainTex
color _Color
float _Size 1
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
    // Five by five samples, "_Size" texels apart, weighted as a binomial: a blur that keeps its own alpha edge.
    const float weights[5] = float[5](1.0, 4.0, 6.0, 4.0, 1.0);
    vec2 step = _Size / vec2(textureSize(_MainTex, 0));
    vec4 sum = vec4(0.0);
    for (int i = 0; i < 5; ++i) {
        for (int j = 0; j < 5; ++j) {
            sum += weights[i] * weights[j] * texture(_MainTex, uv + vec2(float(i - 2), float(j - 2)) * step);
        }
    }
    o_Color = sum / 256.0 * tint;
}
