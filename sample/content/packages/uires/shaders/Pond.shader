shader Water/Pond
queue 2000
keywords WATER_SIMPLE WATER_REFLECTIVE WATER_REFRACTIVE
color _Color 0.3 0.58 0.72 1
texture _ReflectionTex 0 0 0 1
texture _RefractionTex 0 0 0 1
vector WaveSpeed 19 9 -16 -7
float _WaveScale 0.063
vector _WaveOffset 0 0 0 0
vector _WaveScale4 0 0 0 0

[common]
varying vec3 world;
varying float depth;

[vertex]
void main() {
    vec4 position = WorldPosition();
    gl_Position = u_ViewProjection * position;
    world = position.xyz;
    depth = ViewDepth(position);
}

[fragment]
// The pond: ripples that drift with the wave offset bend the mirror image of what stands above and the view of the
// floor below; the simple variant shows the ripples on the water's own colour.
void main() {
    vec4 ripples = world.xzxz * _WaveScale4 + _WaveOffset;
    vec2 bend = vec2(sin(ripples.x * 6.283) + sin(ripples.z * 6.283), cos(ripples.y * 6.283) + cos(ripples.w * 6.283));
    float crest = 0.5 + 0.25 * (bend.x + bend.y) * 0.5;
    vec3 colour = _Color.rgb * (0.85 + 0.3 * crest);
#ifndef WATER_SIMPLE
    vec2 uv = ScreenUv() + bend * 0.006;
    vec3 mirrored = texture(_ReflectionTex, uv).rgb;
#ifdef WATER_REFRACTIVE
    vec3 below = texture(_RefractionTex, uv).rgb;
    colour = mix(mix(below, colour, 0.45), mirrored, 0.35);
#else
    colour = mix(colour, mirrored, 0.45);
#endif
#endif
    o_Color = vec4(ApplyFog(colour, depth), 1.0);
}
