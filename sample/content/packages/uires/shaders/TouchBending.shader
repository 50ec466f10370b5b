shader Foliage/TouchBending
color _Color 1 1 1 1
matrix _RotMatrix
vector _TouchBendingPosition 0 0 0 0
vector _TouchBendingForce 0 0 0 0
cull off

[common]
varying vec3 normal;
varying float depth;

[vertex]
// A pushed tuft: its blades turn by the bending rotation about the tuft's foot, the more the higher they reach, and
// sway a little along the force.
void main() {
    vec4 local = vec4(a_Position, 1.0);
    vec4 bent = _RotMatrix * local;
    float height = clamp(a_Position.y, 0.0, 1.0);
    vec4 position = u_Model * mix(local, bent, height);
    position.xyz += _TouchBendingForce.xyz * height * 0.2;
    gl_Position = u_ViewProjection * position;
    normal = normalize(mat3(u_Model) * (mat3(_RotMatrix) * a_Normal));
    depth = ViewDepth(position);
}

[fragment]
void main() {
    vec3 side = gl_FrontFacing ? normal : -normal;
    float key = 0.5 + 0.5 * dot(side, normalize(vec3(0.3, 1.0, -0.5)));
    o_Color = vec4(ApplyFog(_Color.rgb * (0.6 + 0.4 * key), depth), 1.0);
}
