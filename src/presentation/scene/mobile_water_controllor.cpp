/*
 * Renders what a water surface mirrors and what lies under it, and feeds both pictures to the
 * surface's material. While enabled, the component listens to its renderer; each announced drawing
 * goes through `OnWillDraw`, which settles the mode, fetches textures and side cameras, renders,
 * and sets the shader keywords. Textures and cameras are kept between drawings until `OnDisable`.
 * Both sides share one creation path, steered by tables of member pointers. `OnUpdate` works apart
 * from this and only moves the waves.
 */
#include "presentation/scene/mobile_water_controllor.h"

#include <cmath>
#include <string>

#include "engine/core/class_info.h"
#include "engine/core/fields.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/drawing.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"

using engine::Camera;
using engine::Matrix4;
using engine::Ref;
using engine::Vector3;
using engine::Vector4;

MIREL_REGISTER(MobileWaterControllor);

namespace {

/// The water never shows in its own pictures.
constexpr int kWaterLayer = 4;

const engine::ShaderId kReflectionTex("_ReflectionTex");
const engine::ShaderId kRefractionTex("_RefractionTex");

/// The global keyword of each mode, in the order of the modes.
const engine::ShaderId kModeKeywords[] = {"WATER_SIMPLE", "WATER_REFLECTIVE", "WATER_REFRACTIVE"};

}  // namespace

const MobileWaterControllor::Side MobileWaterControllor::kReflection{
    &MobileWaterControllor::m_ReflectionTexture, &MobileWaterControllor::m_OldReflectionTextureSize,
    &MobileWaterControllor::m_ReflectionCameras, "__WaterReflection", "Water Refl Camera id"};
const MobileWaterControllor::Side MobileWaterControllor::kRefraction{
    &MobileWaterControllor::m_RefractionTexture, &MobileWaterControllor::m_OldRefractionTextureSize,
    &MobileWaterControllor::m_RefractionCameras, "__WaterRefraction", "Water Refr Camera id"};

void MobileWaterControllor::Describe(engine::Fields<MobileWaterControllor>& fields) {
    fields.Add("waterMode", &MobileWaterControllor::waterMode)
        .Add("disablePixelLights", &MobileWaterControllor::disablePixelLights)
        .Add("textureSize", &MobileWaterControllor::textureSize)
        .Add("clipPlaneOffset", &MobileWaterControllor::clipPlaneOffset)
        .Add("reflectLayers", &MobileWaterControllor::reflectLayers)
        .Add("refractLayers", &MobileWaterControllor::refractLayers);
}

MobileWaterControllor::WaterMode MobileWaterControllor::GetWaterMode() const {
    // Works because the modes are numbered from least to most: support for Reflective (1) and a
    // wish for Refractive (2) give Reflective.
    return std::min(m_HardwareWaterSupport, waterMode);
}

MobileWaterControllor::WaterMode MobileWaterControllor::FindHardwareWaterSupport() const {
    // Every device that the engine runs on draws into textures.
    const Ref<engine::Renderer> renderer = Owner().GetComponent<engine::Renderer>();
    if (!renderer) return WaterMode::Simple;
    const Ref<engine::Material> material = renderer->SharedMaterial();
    if (!material) return WaterMode::Simple;
    const std::string tag = material->Tag("WATERMODE");
    if (tag == "Refractive") return WaterMode::Refractive;
    if (tag == "Reflective") return WaterMode::Reflective;
    return WaterMode::Simple;
}

void MobileWaterControllor::CreateWaterObjects(Camera& currentCamera, Ref<Camera>& reflectionCamera,
                                               Ref<Camera>& refractionCamera) {
    reflectionCamera = nullptr;
    refractionCamera = nullptr;
    const WaterMode mode = GetWaterMode();
    if (mode == WaterMode::Simple) return;
    reflectionCamera = PrepareSide(kReflection, currentCamera);
    if (mode < WaterMode::Refractive) return;
    refractionCamera = PrepareSide(kRefraction, currentCamera);
}

Ref<Camera> MobileWaterControllor::PrepareSide(const Side& side, Camera& currentCamera) {
    Ref<engine::RenderTexture>& texture = this->*side.texture;
    std::int32_t& oldSize = this->*side.oldSize;
    // Made again when `textureSize` changes at run time or after `OnDisable` has dropped the
    // texture. Each side remembers its own size, because the reflective mode brings only one of
    // them up to date.
    if (!texture || oldSize != textureSize) {
        engine::DestroyNow(texture);
        texture = engine::MakeAsset<engine::RenderTexture>(textureSize, textureSize, 16);
        texture->SetName(side.textureName + std::to_string(InstanceId()));
        oldSize = textureSize;
    }

    // The lookup inserts an empty entry for a camera seen for the first time; being a reference,
    // it lets the new side camera be stored straight into the map.
    Ref<Camera>& sideCamera = (this->*side.cameras)[Ref<Camera>(&currentCamera)];
    if (!sideCamera) {
        const Ref<engine::SceneObject> object = engine::SceneObject::Create(
            side.cameraName + std::to_string(InstanceId()) + " for " + std::to_string(currentCamera.InstanceId()));
        sideCamera = object->AddComponent<Camera>();
        // It draws only when asked to.
        sideCamera->SetEnabled(false);
        object->GetTransform().SetPosition(GetTransform().Position());
        object->GetTransform().SetRotation(GetTransform().Rotation());
    }
    return sideCamera;
}

void MobileWaterControllor::UpdateCameraModes(const Camera& src, Camera* dest) {
    if (!dest) return;
    dest->clearMode = src.clearMode;
    dest->backgroundColor = src.backgroundColor;
    if (src.clearMode == engine::ClearMode::SkyBox) dest->skyBox = src.skyBox;
    dest->farPlane = src.farPlane;
    dest->nearPlane = src.nearPlane;
    dest->orthographic = src.orthographic;
    dest->fieldOfView = src.fieldOfView;
    dest->SetAspect(src.Aspect());
    dest->orthographicSize = src.orthographicSize;
}

// Expects the x, y, z of `p` to have length 1; otherwise the result is no pure mirroring. For
// level water at height 2, `p` is (0, 1, 0, -2): the second row becomes (0, -1, 0, 4), and a point
// at height 5 lands at -5 + 4 = -1, as far below the surface as it was above.
void MobileWaterControllor::CalculateReflectionMatrix(Matrix4& m, Vector4 p) {
    m(0, 0) = 1 - 2 * p.x * p.x;
    m(0, 1) = -2 * p.x * p.y;
    m(0, 2) = -2 * p.x * p.z;
    m(0, 3) = -2 * p.w * p.x;
    m(1, 0) = -2 * p.y * p.x;
    m(1, 1) = 1 - 2 * p.y * p.y;
    m(1, 2) = -2 * p.y * p.z;
    m(1, 3) = -2 * p.w * p.y;
    m(2, 0) = -2 * p.z * p.x;
    m(2, 1) = -2 * p.z * p.y;
    m(2, 2) = 1 - 2 * p.z * p.z;
    m(2, 3) = -2 * p.w * p.z;
    m(3, 0) = 0;
    m(3, 1) = 0;
    m(3, 2) = 0;
    m(3, 3) = 1;
}

// The fourth value makes points on the plane give zero: q = (0, 0, -3) and n = (0, 0, 1) give 3. A
// `sideSign` of -1 negates all four values, which is the same plane facing the other way; the
// reflection passes 1 for the side above the water, the refraction -1 for the side below.
Vector4 MobileWaterControllor::CameraSpacePlane(const Camera& cam, Vector3 pos, Vector3 normal, float sideSign) const {
    const Matrix4 m = cam.WorldToCamera();
    const Vector3 q = m.MultiplyPoint(pos + normal * clipPlaneOffset);
    const Vector3 n = engine::Normalized(m.MultiplyVector(normal)) * sideSign;
    return {n.x, n.y, n.z, -engine::Dot(q, n)};
}

void MobileWaterControllor::OnEnable() {
    // Remembered so that `OnDisable` unsubscribes from the very renderer subscribed to here, even
    // if the object's renderer has changed since.
    watched = Owner().GetComponent<engine::Renderer>();
    if (watched) watched->onWillDraw.Add(this, &MobileWaterControllor::OnWillDraw);
}

void MobileWaterControllor::OnDisable() {
    if (watched) watched->onWillDraw.Remove(this, &MobileWaterControllor::OnWillDraw);
    watched = nullptr;
    engine::DestroyNow(m_ReflectionTexture);
    engine::DestroyNow(m_RefractionTexture);
    m_ReflectionTexture = nullptr;
    m_RefractionTexture = nullptr;
    // Each side camera sits on an object of its own, so that whole object is destroyed, not just
    // the component. With the maps cleared, the next enabling builds new ones.
    for (auto* cameras : {&m_ReflectionCameras, &m_RefractionCameras}) {
        for (const auto& [viewer, sideCamera] : *cameras) {
            if (sideCamera) engine::DestroyNow(&sideCamera->Owner());
        }
        cameras->clear();
    }
}

void MobileWaterControllor::OnWillDraw(Camera& camera) {
    const Ref<engine::Renderer> renderer = Owner().GetComponent<engine::Renderer>();
    if (!IsActiveAndEnabled() || !renderer || !renderer->Enabled()) return;
    const Ref<engine::Material> material = renderer->SharedMaterial();
    // The flag is shared by all water surfaces, so another surface that a side camera happens to
    // see is skipped as well.
    if (!material || s_InsideWater) return;
    s_InsideWater = true;
    // Clears the flag on every way out of the function; left set, it would keep all water from
    // being prepared again.
    struct Leave {
        ~Leave() { s_InsideWater = false; }
    } leave;

    // Has to come before `GetWaterMode`, which reads the stored support. Asked anew for each
    // drawing, so a swapped material takes effect at once.
    m_HardwareWaterSupport = FindHardwareWaterSupport();
    const WaterMode mode = GetWaterMode();
    Ref<Camera> reflectionCamera;
    Ref<Camera> refractionCamera;
    CreateWaterObjects(camera, reflectionCamera, refractionCamera);

    const Vector3 pos = GetTransform().Position();
    const Vector3 normal = GetTransform().Up();
    const int oldPixelLightCount = engine::Drawing::PixelLightCount();
    if (disablePixelLights) engine::Drawing::SetPixelLightCount(0);
    UpdateCameraModes(camera, reflectionCamera.Get());
    UpdateCameraModes(camera, refractionCamera.Get());

    if (mode >= WaterMode::Reflective && reflectionCamera) {
        // The offset moves the mirror plane along the normal: level water at height 2 with offset
        // 0.07 gives a fourth value of -2.07, a plane at height 2.07.
        const Vector4 plane = engine::ToVector4(normal, -engine::Dot(normal, pos) - clipPlaneOffset);
        Matrix4 reflection;
        CalculateReflectionMatrix(reflection, plane);
        const Vector3 oldpos = camera.GetTransform().Position();
        const Vector3 newpos = reflection.MultiplyPoint(oldpos);
        // Mirrors the world first, then views it as the drawing camera does. It has to be set
        // before the projection, because `CameraSpacePlane` reads it back from the reflection
        // camera.
        reflectionCamera->SetWorldToCamera(camera.WorldToCamera() * reflection);
        reflectionCamera->SetProjection(camera.ObliqueProjection(CameraSpacePlane(*reflectionCamera, pos, normal, 1)));
        reflectionCamera->cullingMask = reflectLayers & ~engine::Layers::Bit(kWaterLayer);
        reflectionCamera->targetTexture = m_ReflectionTexture;

        const bool wasInverted = engine::Drawing::IsCullingInverted();
        // Mirroring reverses the winding of triangles, so without this the wrong faces would be
        // culled. The former value is put back afterwards, not a plain false, in case culling was
        // already inverted.
        engine::Drawing::SetCullingInverted(!wasInverted);
        engine::Transform& placement = reflectionCamera->GetTransform();
        const Vector3 euler = camera.GetTransform().EulerAngles();
        placement.SetPosition(newpos);
        placement.SetEulerAngles({-euler.x, euler.y, euler.z});
        reflectionCamera->Render();
        placement.SetPosition(oldpos);
        engine::Drawing::SetCullingInverted(wasInverted);
        material->SetTexture(kReflectionTex, m_ReflectionTexture);
    }

    if (mode >= WaterMode::Refractive && refractionCamera) {
        // Nothing is mirrored on this side, so the drawing camera's view is used unchanged and
        // culling is left alone.
        refractionCamera->SetWorldToCamera(camera.WorldToCamera());
        refractionCamera->SetProjection(camera.ObliqueProjection(CameraSpacePlane(*refractionCamera, pos, normal, -1)));
        refractionCamera->cullingMask = refractLayers & ~engine::Layers::Bit(kWaterLayer);
        refractionCamera->targetTexture = m_RefractionTexture;
        refractionCamera->GetTransform().SetPosition(camera.GetTransform().Position());
        refractionCamera->GetTransform().SetRotation(camera.GetTransform().Rotation());
        refractionCamera->Render();
        material->SetTexture(kRefractionTex, m_RefractionTexture);
    }

    // The count is a global setting, so it is lowered only for the side pictures and restored
    // before the surface itself is drawn.
    if (disablePixelLights) engine::Drawing::SetPixelLightCount(oldPixelLightCount);
    // Exactly one keyword ends up on: the reflective mode gives off, on, off.
    for (int i = 0; i < 3; ++i) engine::Shader::SetGlobalKeyword(kModeKeywords[i], i == static_cast<int>(mode));
}

void MobileWaterControllor::OnUpdate() {
    const Ref<engine::Renderer> renderer = Owner().GetComponent<engine::Renderer>();
    if (!renderer) return;
    const Ref<engine::Material> material = renderer->SharedMaterial();
    if (!material) return;
    static const engine::ShaderId waveSpeed("WaveSpeed"), waveScale("_WaveScale"), waveOffset("_WaveOffset"),
        waveScale4("_WaveScale4");
    const Vector4 speed = material->GetVector(waveSpeed);
    const float s = material->GetFloat(waveScale);
    const Vector4 scale4{s, s, 0.4f * s, 0.45f * s};
    const double t = engine::Time::SinceSceneLoad() / 20.0;
    const auto offset = [&](float speedPart, float scalePart) {
        // Wraps the offset into -0.5 to 0.5 while still in double, since a float that kept growing
        // would lose its fine steps and make the waves jerk. Speed 9, scale 0.1 and t = 2 give
        // 1.8, stored as -0.2.
        return static_cast<float>(std::remainder(double{speedPart} * double{scalePart} * t, 1.0));
    };
    material->SetVector(waveOffset, {offset(speed.x, scale4.x), offset(speed.y, scale4.y), offset(speed.z, scale4.z),
                                     offset(speed.w, scale4.w)});
    material->SetVector(waveScale4, scale4);
}
