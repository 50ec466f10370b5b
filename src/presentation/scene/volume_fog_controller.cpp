/*
 * Finds a camera for the fog, makes it draw the depth that the fog shader reads, and gives the
 * object's renderer a material of its own at creation. While the component is enabled, AfterDrawn
 * listens to the cameras' drawn event and copies radius, colour and position into the material and
 * the object's scale. Edits to those fields therefore need no setter.
 */
#include "presentation/scene/volume_fog_controller.h"

#include "assets/shader_manager.h"
#include "engine/core/class_info.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/device/settings.h"
#include "engine/render/camera.h"
#include "engine/render/debug_draw.h"
#include "engine/render/renderer.h"
#include "game/game_center.h"
#include "presentation/camera/camera_mng.h"

using engine::Camera;
using engine::Ref;

MIREL_REGISTER(VolumeFogController);

namespace {

/// The camera that the fog is seen through.
Ref<Camera> FogCamera() {
    // Candidates go from the most to the least specific: the game's own main camera, the engine's,
    // the first camera there is, and at last a new one. OnCreate can thus use the result without a
    // null check.
    if (const Ref<CameraMng>& cameras = GameCenter::cameraMng; cameras && cameras->mainCamera) {
        return cameras->mainCamera;
    }
    if (Ref<Camera> main = Camera::Main()) return main;
    const std::vector<Ref<Camera>> all = Camera::All();
    if (!all.empty()) return all.front();
    const Ref<engine::SceneObject> object = engine::SceneObject::Create("Main Camera");
    object->SetTag("MainCamera");
    const Ref<Camera> created = object->AddComponent<Camera>();
    engine::Log::Error("使用体积雾，没有主相机,创建了一个，可能会引起错误");
    return created;
}

}  // namespace

void VolumeFogController::Describe(engine::Fields<VolumeFogController>& fields) {
    fields.Add("radius", &VolumeFogController::radius).Add("fogColor", &VolumeFogController::fogColor);
}

void VolumeFogController::OnCreate() {
    // The fog reads the depth of what is opaque; the normals are asked for too, though no shader reads them.
    const Ref<Camera> camera = FogCamera();
    camera->drawsDepthTexture = true;
    camera->drawsDepthNormalsTexture = true;

    fogMat = engine::MakeAsset<engine::Material>(ShaderManager::GetShader(kShaderName));
    fogMat->SetColor(kColorName, fogColor);
    if (const Ref<engine::Renderer> renderer = Owner().GetComponent<engine::Renderer>()) {
        renderer->SetSharedMaterial(fogMat);
    }
}

void VolumeFogController::OnEnable() {
    Camera::OnDrawn().Add(this, &VolumeFogController::AfterDrawn);
}

void VolumeFogController::OnDisable() {
    Camera::OnDrawn().Remove(this, &VolumeFogController::AfterDrawn);
}

// The material was made in OnCreate and belongs to this component, so it goes with it.
void VolumeFogController::OnDestroy() {
    engine::Destroy(fogMat);
}

void VolumeFogController::OnUpdate() {
    // The sphere helps whoever places fog while building scenes.
    static const bool editor = engine::Settings::GetBool("editor");
    // The setting is read once, at the first update of any fog, and then shared by all of them.
    if (editor) engine::DebugDraw::Sphere(GetTransform().Position(), radius, {0.4f, 0.6f, 0, 0.7f});
}

void VolumeFogController::AfterDrawn(Camera& /*camera*/) {
    // A radius of 30 gives a scale of 60, which fits a mesh one unit across. The scale is local
    // while FogParam takes the world position, so the two agree as long as the parents are
    // unscaled.
    GetTransform().SetLocalScale(engine::Vector3::one * (2 * radius));
    const Ref<engine::Renderer> renderer = Owner().GetComponent<engine::Renderer>();
    if (!renderer) return;
    const Ref<engine::Material> shared = renderer->SharedMaterial();
    if (!shared) return;
    shared->SetColor(kColorName, fogColor);
    shared->SetVector(kParamName, engine::ToVector4(GetTransform().Position(), radius));
}
