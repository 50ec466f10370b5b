shader Shadow/UIShadowCaster
queue 2000
cull off

[vertex]
void main() { gl_Position = ClipPosition(); }

[fragment]
void main() {
    // The shadow texture has one channel: whatever the camera sees casts a shadow.
    o_Color = vec4(1.0);
}
