#pragma once

#include <optional>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/layers.h"
#include "engine/math/shapes.h"
#include "engine/render/render_texture.h"

namespace engine {

class Material;
class Shader;

enum class ClearMode {
    /// The background colour, with the sky box over it if there is one.
    SkyBox,
    SolidColor,
    DepthOnly,
    Nothing,
};

/// Draws the scene, each frame while it is enabled, or on request. Screen points are pixels of its target, from the
/// bottom-left; their z is the distance in front of the camera.
class Camera final : public Behaviour {
public:
    static void Describe(Fields<Camera>& fields);

    /// The enabled cameras, by rising depth.
    static std::vector<Ref<Camera>> All();
    /// The first enabled camera whose object has the tag "MainCamera".
    static Ref<Camera> Main();
    /// The camera that is drawing; at other times, the one that was last made current.
    static Ref<Camera> Current();
    static void SetCurrent(Ref<Camera> camera);
    /// Raised whenever a camera has drawn the scene, before its full-screen pass.
    static Event<Camera&>& OnDrawn();

    /// Cameras of lower depth draw first.
    float depth = 0;
    LayerMask cullingMask = kAllLayers;
    /// The layers on which pointers may hit something.
    LayerMask eventMask = kAllLayers;

    ClearMode clearMode = ClearMode::SkyBox;
    Color backgroundColor = Color::black;
    /// Takes the place of the scene's sky box.
    Ref<Material> skyBox;

    /// Its part of the target, from 0 to 1.
    Rect viewport{0, 0, 1, 1};
    /// None is the screen.
    Ref<RenderTexture> targetTexture;

    bool orthographic = false;
    /// Vertical, in degrees.
    float fieldOfView = 60;
    /// Half the height of the view.
    float orthographicSize = 5;
    float nearPlane = 0.3f;
    float farPlane = 1000;

    /// Draws everything with this shader and each material's own values.
    Ref<Shader> replacementShader;
    /// Whether shaders can read the depth of what is opaque.
    bool drawsDepthTexture = false;
    /// Asked for by effects that would read normals too; kept, though no shader reads them.
    bool drawsDepthNormalsTexture = false;
    /// Asked after each picture for a material to draw it through, as "_MainTex". None leaves the picture as it is.
    Callback<Ref<Material>()> fullScreenPass;

    /// The viewport in pixels of the target.
    Rect PixelArea() const;
    void SetPixelArea(const Rect& area);
    /// Width over height: the viewport's, unless one is set.
    float Aspect() const;
    void SetAspect(std::optional<float> value) { customAspect = value; }

    // Each follows the camera unless it is set. Camera space looks along -z.
    Matrix4 WorldToCamera() const;
    void SetWorldToCamera(const std::optional<Matrix4>& value) { customView = value; }
    Matrix4 Projection() const;
    void SetProjection(const std::optional<Matrix4>& value) { customProjection = value; }
    /// The projection with its near plane moved onto a plane in camera space; the side of the normal stays visible.
    Matrix4 ObliqueProjection(Vector4 plane) const;

    Vector3 WorldToScreenPoint(Vector3 point) const;
    Vector3 ScreenToWorldPoint(Vector3 point) const;
    /// From 0 to 1 across the viewport.
    Vector3 WorldToViewportPoint(Vector3 point) const;
    /// Starts on the near plane.
    Ray ScreenPointToRay(Vector2 point) const;

    /// Draws now, also while disabled. Does nothing without a GL context, or from within its own drawing.
    void Render();

private:
    void OnEnable() override;
    void OnDisable() override;
    Vector2 TargetSize() const;

    std::optional<float> customAspect;
    std::optional<Matrix4> customView;
    std::optional<Matrix4> customProjection;
    bool rendering = false;
};

}  // namespace engine
