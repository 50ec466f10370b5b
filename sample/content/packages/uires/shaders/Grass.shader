shader Foliage/Grass
color _Color 1 1 1 1
cull off

[common]
varying vec3 normal;
varying float depth;

[vertex]
void main() {
    vec4 position = WorldPosition();
    gl_Position = u_ViewProjection * position;
    normal = WorldNormal();
    depth = ViewDepth(position);
}

[fragment]
// A tuft at rest, on a layer of its own that the sun does not light: shaded by a fixed key light from above, on
// either side, since its blades are single quads.
void main() {
    vec3 side = gl_FrontFacing ? normal : -normal;
    float key = 0.5 + 0.5 * dot(side, normalize(vec3(0.3, 1.0, -0.5)));
    o_Color = vec4(ApplyFog(_Color.rgb * (0.6 + 0.4 * key), depth), 1.0);
}
