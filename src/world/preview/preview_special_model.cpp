/*
 * Builds an actor that shows one row of the special-model table on the preview layer. Create makes
 * the scene object and stores the id; Config uses that id to find and cache the row;
 * StartAsyncCreate loads the row's asset, and OnModelLoaded attaches it and hands the finished
 * preview to the callback.
 */
#include "world/preview/preview_special_model.h"

#include "assets/asset_mng.h"
#include "assets/shader_manager.h"
#include "config/config_mng.h"
#include "engine/core/class_info.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "foundation/utils/hierarchy.h"
#include "presentation/effects/fx_ctrl.h"
#include "presentation/render/smart_actor_renderer_ctrl.h"

MIREL_REGISTER(PreviewSpecialModel);

using engine::Ref;

namespace {

constexpr std::string_view kPreviewLayer = "Preview";
constexpr std::string_view kPreviewShader = "Unlit/Transparent Cutout Characters_L";

}  // namespace

Ref<PreviewSpecialModel> PreviewSpecialModel::Create(std::int32_t id) {
    const Ref<engine::SceneObject> object = engine::SceneObject::Create("SpecialModel[" + std::to_string(id) + "]");
    object->SetLayer(engine::Layers::NameToLayer(kPreviewLayer));
    const Ref<PreviewSpecialModel> preview = object->AddComponent<PreviewSpecialModel>();
    // The id arrives after AddComponent, so code that runs while the component is being added
    // still sees 0. Config must be called after this line.
    preview->configID = id;
    return preview;
}

std::shared_ptr<const Special3dModelRef> PreviewSpecialModel::Config() {
    // A found row stays for good, so a later change of configID has no effect on it. A miss is not
    // cached: each further call searches and logs again.
    if (config) return config;
    config = ConfigMng::Instance().GetSpecialModelRef(configID);
    if (!config) engine::Log::Error("找不到id为：{}的特殊3d模型配置", configID);
    return config;
}

engine::Vector3 PreviewSpecialModel::PreviewPosition() {
    const auto row = Config();
    return row ? row->previewPostion : engine::Vector3{};
}

engine::Vector3 PreviewSpecialModel::PreviewRotation() {
    const auto row = Config();
    return row ? row->previewRotation : engine::Vector3{};
}

// The callback runs only on success. Without a row, an asset manager or a loaded model it is not
// called, so a caller must not wait for it.
void PreviewSpecialModel::StartAsyncCreate(Created callback) {
    const auto row = Config();
    if (!row || !AssetMng::Instance()) return;
    assetRef = AssetMng::Instance()->LoadAsset(
        AssetMng::GetPathWithExtension(row->res_name),
        [self = Ref<PreviewSpecialModel>(this), callback](const std::shared_ptr<AssetMng::AssetResRef>& loaded) {
            if (self) self->OnModelLoaded(loaded, callback);
        },
        true);
}

void PreviewSpecialModel::OnModelLoaded(const std::shared_ptr<AssetMng::AssetResRef>& loaded, const Created& callback) {
    assetRef = loaded;
    const Ref<engine::SceneObject> model = loaded ? loaded->GetAsset<engine::SceneObject>() : nullptr;
    if (!model) return;
    const Ref<engine::SceneObject> instance =
        AttachModel(*model, "Preview SpecialModel[" + std::to_string(configID) + "]");
    const Ref<SmartActorRendererCtrl> renderer = instance->AddComponent<SmartActorRendererCtrl>();
    renderer->SetLayer(engine::Layers::NameToLayer(kPreviewLayer));
    renderer->Show(true, false);
    renderer->SetSkinnedMeshShader(ShaderManager::GetShader(std::string(kPreviewShader)));
    instance->AddComponent<FXCtrl>()->canShowShadow = false;
    // Switched off and on only after layer, shader and effect controller are in place, so whatever
    // reacts to activation meets the complete instance.
    instance->SetActive(false);
    instance->SetActive(true);
    if (callback) callback(this);
}

void PreviewSpecialModel::OnDestroy() {
    Actor::OnDestroy();
    TearDownModel();
}
