shader Unlit/Outline
queue 2000
texture _MainTex
color _Color 1 1 1 1
color _OutlineColor 0 0 0 1
float _OutlineWidth 0

[pass]
cull front

[vertex]
// The back faces, pushed "_OutlineWidth" away from the object's origin: a closed hull round the silhouette even where
// the faces of a hard-edged model part.
void main() {
    vec4 position = WorldPosition();
    vec3 away = position.xyz - VertexToWorld()[3].xyz;
    vec3 direction = length(away) > 1e-4 ? normalize(away) : WorldNormal();
    position.xyz += direction * _OutlineWidth;
    gl_Position = u_ViewProjection * position;
}

[fragment]
void main() {
    o_Color = vec4(_OutlineColor.rgb, 1.0);
}

[pass]
cull back

[common]
varying vec2 uv;

[vertex]
void main() {
    gl_Position = ClipPosition();
    uv = ScaleAndOffset(a_Uv0, _MainTex_ST);
}

[fragment]
void main() {
    o_Color = texture(_MainTex, uv) * _Color;
}
