shader Shadow/ShadowReceive
queue 2500
texture _ShadowMap
matrix _ShadowMatrix
float _Strength 0.45
blend srcAlpha oneMinusSrcAlpha
cull off
depthWrite off

[common]
varying vec4 shadowPoint;

[vertex]
void main() {
    vec4 world = WorldPosition();
    shadowPoint = _ShadowMatrix * world;
    gl_Position = u_ViewProjection * world;
}

[fragment]
void main() {
    vec2 at = shadowPoint.xy / shadowPoint.w;
    if (any(lessThan(at, vec2(0.0))) || any(greaterThan(at, vec2(1.0)))) discard;
    float shade = texture(_ShadowMap, at).r;
    if (shade < 0.01) discard;
    o_Color = vec4(0.0, 0.0, 0.0, shade * _Strength);
}
