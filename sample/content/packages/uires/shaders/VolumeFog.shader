shader FOG/volume_fog
queue 3000
color _FogColor 1 1 1 1
vector FogParam 0 0 0 1
blend srcAlpha oneMinusSrcAlpha
depthTest always
depthWrite off
cull front

[common]
varying vec3 world;

[vertex]
void main() {
    vec4 position = WorldPosition();
    gl_Position = u_ViewProjection * position;
    world = position.xyz;
}

[fragment]
// A bank of mist: each pixel is as thick as the stretch of its view ray that lies inside the sphere "FogParam" and
// before what is opaque there. Only the far side of the sphere is drawn, so that each pixel is tinted once, also
// with the camera inside.
void main() {
    vec3 eye = u_CameraPosition;
    vec3 ray = normalize(world - eye);
    vec3 forward = -vec3(u_View[0][2], u_View[1][2], u_View[2][2]);
    float opaque = SceneDepth(ScreenUv()) / max(dot(ray, forward), 0.001);
    vec3 fromCentre = eye - FogParam.xyz;
    float along = dot(fromCentre, ray);
    float across = along * along - dot(fromCentre, fromCentre) + FogParam.w * FogParam.w;
    if (across <= 0.0) discard;
    float reach = sqrt(across);
    float thickness = max(min(-along + reach, opaque) - max(-along - reach, 0.0), 0.0);
    o_Color = vec4(_FogColor.rgb, _FogColor.a * clamp(thickness / (1.4 * FogParam.w), 0.0, 1.0));
}
