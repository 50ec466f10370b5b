/*
 * Builds a mercenary for display in two steps. `CreateDummy` makes an empty object at once;
 * `StartAsyncCreate` requests the model, and when it arrives `OnModelLoaded` attaches it, adds the
 * renderer and effect components and calls `Init`. `Init` puts the whole hierarchy on the preview
 * layer and subscribes to the renderer's combine event, whose handler sets the preview shader. The
 * caller's callback runs last, on the finished preview.
 */
#include "world/preview/preview_entourage.h"

#include "assets/ex_resources.h"
#include "assets/shader_manager.h"
#include "config/rows/mercenary_rows.h"
#include "engine/core/class_info.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "foundation/utils/hierarchy.h"
#include "presentation/effects/fx_ctrl.h"
#include "presentation/render/smart_actor_renderer_ctrl.h"
#include "world/mercenary/entourage_info.h"

MIREL_REGISTER(PreviewEntourage);

using engine::Ref;

namespace {

const std::string kPreviewLayer = "Preview";
constexpr std::string_view kPreviewShader = "Unlit/Transparent Cutout Characters_L";

}  // namespace

Ref<PreviewEntourage> PreviewEntourage::CreateDummy(std::shared_ptr<EntourageInfo> info) {
    const Ref<engine::SceneObject> object =
        engine::SceneObject::Create("Dummy PPE[" + std::to_string(info ? info->ServerInstanceID() : 0) + "]");
    object->SetTag("Entourage");
    EngineExtends::SetMaskLayer(object, engine::Layers::NameToLayer(kPreviewLayer));
    const Ref<PreviewEntourage> preview = object->AddComponent<PreviewEntourage>();
    preview->isDummy(true);
    preview->id(info ? info->ServerInstanceID() : 0);
    // The yaw is read now because the next line moves `info` away, leaving the pointer null.
    const float yaw = info ? static_cast<float>(info->RotationY()) : 0;
    preview->actorInfo(std::move(info));
    object->GetTransform().SetLocalEulerAngles({0, yaw, 0});
    return preview;
}

engine::Vector3 PreviewEntourage::PreviewPosition() const {
    const EntourageInfo* info = actorInfo();
    // Without an info the position is the zero vector, and so is the rotation below.
    return info ? info->PreviewPosition() : engine::Vector3{};
}

engine::Vector3 PreviewEntourage::PreviewRotation() const {
    const EntourageInfo* info = actorInfo();
    return info ? info->PreviewRotation() : engine::Vector3{};
}

void PreviewEntourage::StartAsyncCreate(Created callback) {
    RequestModel([self = Ref<PreviewEntourage>(this), callback](const exResources::Reference& loaded) {
        // The answer may come late, so `self` is tested on arrival; when the preview is gone,
        // neither the model nor the callback is handled.
        if (self) self->OnModelLoaded(loaded, callback);
    });
}

void PreviewEntourage::OnModelLoaded(const std::shared_ptr<AssetMng::AssetResRef>& loaded, const Created& callback) {
    const Ref<engine::SceneObject> model = TakeModel(loaded);
    // Without a model nothing is attached and the callback is not called, so a caller cannot count
    // on hearing of each request.
    if (!model) return;
    const EntourageInfo* info = actorInfo();
    const auto row = info ? info->GetEntourageRef() : nullptr;
    const Ref<engine::SceneObject> instance =
        AttachModel(*model, "Preview Entourage [" + std::to_string(row ? row->id : 0) + "]");
    // The renderer component has to exist before `Init`, which sets its layer and subscribes to
    // its event.
    instance->AddComponent<SmartActorRendererCtrl>();
    // Drops whatever scale the model brought with it; the instance is shown at 1.
    instance->GetTransform().SetLocalScale(engine::Vector3::one);
    fxCtrl = Owner().AddComponent<FXCtrl>().Get();
    // Shadows are switched off before `Init` runs, so the preview is set up without one from the
    // start.
    fxCtrl->canShowShadow = false;
    FinishModel(*instance);
    Init();
    if (SmartActorRendererCtrl* renderer = GetSmartRendererCtrl()) renderer->Show(true, false);
    if (callback) callback(this);
}

void PreviewEntourage::Init() {
    EntourageBase::Init();
    const int layer = engine::Layers::NameToLayer(kPreviewLayer);
    // `CreateDummy` set the layer while the object was still empty; the model's parts have come
    // since and need it too.
    SetLayerRecursively(kPreviewLayer);
    if (SmartActorRendererCtrl* renderer = GetSmartRendererCtrl()) {
        // The preview layer becomes the renderer's original one first, so that the reset after it
        // does not go back to the model's former layer.
        renderer->ResetOriginalLayer(layer);
        renderer->ResetLayer();
    }
    if (!mouseCollider) mouseCollider = GetComponent<engine::BoxCollider>().Get();
    inited(true);
    if (SmartActorRendererCtrl* renderer = GetSmartRendererCtrl()) {
        // Removing the handler before adding it keeps a single subscription however often `Init`
        // runs.
        renderer->OnCombineSuceess.Remove(this, &PreviewEntourage::OnCombineSucess);
        renderer->OnCombineSuceess.Add(this, &PreviewEntourage::OnCombineSucess);
    }
}

void PreviewEntourage::OnCombineSucess() {
    if (SmartActorRendererCtrl* renderer = GetSmartRendererCtrl()) {
        // Done after a combine and not once in `Init`, because a skin combined later would
        // otherwise miss the preview shader.
        renderer->SetSkinMeshShaderOrDouble(ShaderManager::GetShader(std::string(kPreviewShader)), true);
    }
}
