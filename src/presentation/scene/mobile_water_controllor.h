#pragma once

#include <cstdint>
#include <map>

#include "engine/core/behaviour.h"
#include "engine/core/layers.h"
#include "engine/math/matrix.h"

namespace engine {
class Camera;
class Renderer;
class RenderTexture;
}  // namespace engine

/// Sits on a flat water surface. Just before a camera draws the surface it renders the scene mirrored in the water into
/// a reflection texture and, when refractive, the scene below the water into a refraction texture, each with a hidden
/// side camera of its own for that drawing camera. It hands both to the water material, picks the shader variant by
/// global keyword, and scrolls the waves each frame.
class MobileWaterControllor : public engine::Behaviour {
public:
    enum class WaterMode : std::int32_t { Simple = 0, Reflective = 1, Refractive = 2 };

    static void Describe(engine::Fields<MobileWaterControllor>& fields);

    /// The lower of what the device and material allow and of `waterMode`.
    WaterMode GetWaterMode() const;
    /// From the material's tag "WATERMODE"; simple without a renderer or a material.
    WaterMode FindHardwareWaterSupport() const;
    /// Makes the textures and this camera's side cameras, as the mode needs; both come back none in the simple mode.
    void CreateWaterObjects(engine::Camera& currentCamera, engine::Ref<engine::Camera>& reflectionCamera,
                            engine::Ref<engine::Camera>& refractionCamera);
    /// Gives `dest` the clearing and the lens of `src`; nothing without `dest`.
    static void UpdateCameraModes(const engine::Camera& src, engine::Camera* dest);
    /// The reflection about the plane p · (x, y, z, 1) = 0.
    static void CalculateReflectionMatrix(engine::Matrix4& m, engine::Vector4 p);
    /// The plane through `pos`, moved by `clipPlaneOffset` along `normal`, in the camera's space.
    engine::Vector4 CameraSpacePlane(const engine::Camera& cam, engine::Vector3 pos, engine::Vector3 normal,
                                     float sideSign) const;

    WaterMode waterMode = WaterMode::Refractive;
    bool disablePixelLights = true;
    /// Edge of both square textures, in pixels.
    std::int32_t textureSize = 256;
    float clipPlaneOffset = 0.07f;
    engine::LayerMask reflectLayers = engine::kAllLayers;
    engine::LayerMask refractLayers = engine::kAllLayers;

    std::map<engine::Ref<engine::Camera>, engine::Ref<engine::Camera>> m_ReflectionCameras;
    std::map<engine::Ref<engine::Camera>, engine::Ref<engine::Camera>> m_RefractionCameras;
    engine::Ref<engine::RenderTexture> m_ReflectionTexture;
    engine::Ref<engine::RenderTexture> m_RefractionTexture;
    WaterMode m_HardwareWaterSupport = WaterMode::Refractive;
    std::int32_t m_OldReflectionTextureSize = 0;
    std::int32_t m_OldRefractionTextureSize = 0;

    /// A surface is being prepared: the side cameras' own drawing prepares no surface.
    static inline bool s_InsideWater = false;

private:
    /// One of the two sides of the water: its texture, its cameras and their names.
    struct Side {
        engine::Ref<engine::RenderTexture> MobileWaterControllor::*texture;
        std::int32_t MobileWaterControllor::*oldSize;
        std::map<engine::Ref<engine::Camera>, engine::Ref<engine::Camera>> MobileWaterControllor::*cameras;
        const char* textureName;
        const char* cameraName;
    };
    static const Side kReflection;
    static const Side kRefraction;

    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

    engine::Ref<engine::Camera> PrepareSide(const Side& side, engine::Camera& currentCamera);
    void OnWillDraw(engine::Camera& camera);

    /// The renderer whose drawing the component waits for.
    engine::Ref<engine::Renderer> watched;
};
