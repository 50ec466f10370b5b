/*
 * Builds a monster for display, first as an empty placeholder and then with its model once the
 * asset arrives. `StartAsyncCreate` marks the download and keeps the asset handle in `assetRef`;
 * `OnModelLoaded` attaches the model, runs `Init`, applies the preview scale and the dead state,
 * and calls back last. `Init` hands the renderer its layer and the monster's info and subscribes
 * to its combine event, which is where the preview shader is set.
 */
#include "world/preview/preview_mob.h"

#include "assets/ex_resources.h"
#include "assets/shader_manager.h"
#include "engine/core/class_info.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "presentation/effects/fx_ctrl.h"
#include "presentation/render/mob_renderer_ctrl.h"
#include "world/monster/monster_info.h"

MIREL_REGISTER(PreviewMob);

using engine::Ref;

namespace {

constexpr std::string_view kPreviewLayer = "Preview";
constexpr std::string_view kPreviewShader = "Unlit/Transparent Cutout Characters_L";

}  // namespace

Ref<PreviewMob> PreviewMob::CreateDummy(std::shared_ptr<MonsterInfo> info) {
    const Ref<engine::SceneObject> object =
        engine::SceneObject::Create("Dummy PreviewMob[" + std::to_string(info ? info->ServerInstanceID() : 0) + "]");
    object->SetTag("Monster");
    // No layer is set on the placeholder; the renderer receives the preview layer in `Init`.
    const Ref<PreviewMob> preview = object->AddComponent<PreviewMob>();
    preview->actorInfo(std::move(info));
    preview->isDummy(true);
    return preview;
}

MonsterInfo* PreviewMob::monsterInfo() const {
    // A missing info and one of another kind both give null, and the position and rotation are
    // then zero vectors.
    return dynamic_cast<MonsterInfo*>(actorInfo());
}

engine::Vector3 PreviewMob::PreviewPosition() const {
    const MonsterInfo* info = monsterInfo();
    return info ? info->PreviewPosition() : engine::Vector3{};
}

engine::Vector3 PreviewMob::PreviewRotation() const {
    const MonsterInfo* info = monsterInfo();
    return info ? info->PreviewRotation() : engine::Vector3{};
}

void PreviewMob::StartAsyncCreate(Created callback) {
    // Only a placeholder may load. Anything else is refused with a logged error, and the callback
    // is not called.
    if (!isDummy()) {
        engine::Log::Error("You can only start create Mob in dummy: {}", id());
        return;
    }
    const MonsterInfo* info = monsterInfo();
    // Leaves before the download flag is set, so a preview without a monster's info is not marked
    // as loading.
    if (!info) return;
    // Set ahead of the request, so that an answer delivered within the call itself could still
    // clear it.
    isDownloading(true);
    assetRef = exResources::GetMob(info->AssetName(), [self = Ref<PreviewMob>(this),
                                                       callback](const std::shared_ptr<AssetMng::AssetResRef>& loaded) {
        if (self) self->OnModelLoaded(loaded, callback);
    });
}

void PreviewMob::OnModelLoaded(const std::shared_ptr<AssetMng::AssetResRef>& loaded, const Created& callback) {
    // The handle is kept in the member, not just for the length of this call, because the attached
    // model comes from its asset.
    assetRef = loaded;
    const Ref<engine::SceneObject> model = loaded ? loaded->GetAsset<engine::SceneObject>() : nullptr;
    if (!model) return;
    const Ref<engine::SceneObject> instance = AttachModel(*model, "Preview Monster[" + std::to_string(id()) + "]");
    // `Init` looks for this component among the children, so it must be on the instance before
    // that call.
    instance->AddComponent<MobRendererCtrl>();
    instance->AddComponent<FXCtrl>()->canShowShadow = false;
    FinishModel(*instance);
    Init();
    const MonsterInfo* info = monsterInfo();
    // A negative scale is raised to 0, and 0 or a missing info then counts as 1 below, so the
    // monster never shrinks to nothing or turns inside out. With a placeholder at scale 1, a value
    // of 1.5 gives 1.5 and a value of -2 gives 1.
    const float scale = info ? std::max(0.0f, info->PreviewScale()) : 0;
    GetTransform().SetLocalScale(GetTransform().LocalScale() * (scale != 0 ? scale : 1));
    // The death comes after `Init`, when the renderer is set up, so a monster that is not alive is
    // displayed dead.
    if (info && !info->IsAlive()) Dead(false);
    // Cleared before the callback, which thus sees a preview that is no longer loading.
    isDownloading(false);
    if (callback) callback(this);
}

MobRendererCtrl* PreviewMob::GetMobRendererCtrl() const {
    return dynamic_cast<MobRendererCtrl*>(rendererCtrl.Get());
}

void PreviewMob::Init() {
    SmartActor::Init();
    const Ref<MobRendererCtrl> renderer = Owner().GetComponentInChildren<MobRendererCtrl>();
    if (renderer) {
        // Stored for `GetMobRendererCtrl`, through which the combine handler finds the renderer
        // later.
        rendererCtrl = renderer;
        renderer->SetLayer(engine::Layers::NameToLayer(kPreviewLayer));
        renderer->Init(ActorInfoPtr(), fxCtrl);
    }
    inited(true);
    if (renderer) {
        renderer->Show(true, false);
        renderer->OnCombineSuceess.Add(this, &PreviewMob::OnCombineSucess);
    }
}

void PreviewMob::OnCombineSucess() {
    // With no renderer of the monster's kind there is no skin to change, and the event is ignored.
    if (MobRendererCtrl* renderer = GetMobRendererCtrl())
        renderer->SetSkinMeshShaderOrDouble(ShaderManager::GetShader(std::string(kPreviewShader)), true);
}

void PreviewMob::OnDestroy() {
    SmartActor::OnDestroy();
    // The renderer controller goes with the model's other parts.
    TearDownModel();
}
