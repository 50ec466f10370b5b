/*
 * Shows an artifact as a pet whose model depends on its star stage and which can travel along an
 * animated path. The usual order is CreateDummy, UpdateId, then CreatePet, which loads the model
 * asynchronously and reports through its callback. After that AttachPath can put an ObjMoveByPath
 * on the model to load the path, and AnimPet starts or stops the clip and the path together. Loads
 * can finish late, so their callbacks hold references that they test before touching the pet or
 * the mover.
 */
#include "world/artifact/pet.h"

#include <fmt/format.h>

#include "assets/ex_resources.h"
#include "assets/shader_manager.h"
#include "behaviour/anim/smart_actor_anim_fsm.h"
#include "engine/animation/path_animator.h"
#include "engine/core/class_info.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/render/renderer.h"
#include "foundation/utils/hierarchy.h"
#include "game/game_center.h"
#include "presentation/render/smart_actor_renderer_ctrl.h"
#include "world/smart_actor.h"

MIREL_REGISTER(Pet);
MIREL_REGISTER(ObjMoveByPath);

engine::Ref<Pet> Pet::CreateDummy(std::int32_t id) {
    const engine::Ref<engine::SceneObject> object = engine::SceneObject::Create("Dummy Pet");
    object->SetTag("Pet");
    EngineExtends::SetMaskLayer(object, engine::Layers::NameToLayer("Pet"));
    const engine::Ref<Pet> pet = object->AddComponent<Pet>();
    pet->typeID = ObjectType::Pet;
    engine::Transform& transform = object->GetTransform();
    transform.SetLocalPosition(engine::Vector3::zero);
    transform.SetLocalRotation(engine::Quaternion::identity);
    transform.SetLocalScale(engine::Vector3::one);
    pet->Petid = id;
    pet->isDummy(true);
    return pet;
}

void Pet::UpdateId(std::int32_t id, std::int32_t star) {
    // Dropping the cached row makes Config look up the new id. The model on show stays until
    // CreatePet is called again.
    config = nullptr;
    Petid = id;
    Star = star;
}

ConfigMng::RowPtr<ArtifactRef> Pet::Config() {
    if (config) return config;
    config = ConfigMng::Instance().GetArtifactRef(Petid);
    // A miss is not cached, so every getter called with an unknown id searches and logs again.
    if (!config) engine::Log::Error(fmt::format("找不到id为：{}", Petid));
    return config;
}

int Pet::StarStage() const {
    // Tested from the highest threshold down, since a star that reaches Stage3 is meant to stop
    // there. The result has to stay within 1 to 3, because the getters use it minus one as an
    // index into kStages.
    if (Star >= Stage3) return 3;
    if (Star >= Stage2) return 2;
    return 1;
}

namespace {

/// The row's fields of one star stage.
struct StageFields {
    std::string ArtifactRef::*model;
    engine::Vector3 ArtifactRef::*position;
    engine::Vector3 ArtifactRef::*rotation;
    engine::Vector3 ArtifactRef::*battlePosition;
    engine::Vector3 ArtifactRef::*battleRotation;
};

// Indexed by star stage minus one. The battle fields continue the numbering of the preview ones:
// stage 2 takes index 1, hence res_name2, previewPostion2 for the preview and previewPostion5 for
// battle.
constexpr StageFields kStages[] = {
    {&ArtifactRef::res_name, &ArtifactRef::previewPostion, &ArtifactRef::previewRotation, &ArtifactRef::previewPostion4,
     &ArtifactRef::previewRotation4},
    {&ArtifactRef::res_name2, &ArtifactRef::previewPostion2, &ArtifactRef::previewRotation2,
     &ArtifactRef::previewPostion5, &ArtifactRef::previewRotation5},
    {&ArtifactRef::res_name3, &ArtifactRef::previewPostion3, &ArtifactRef::previewRotation3,
     &ArtifactRef::previewPostion6, &ArtifactRef::previewRotation6},
};

}  // namespace

std::string Pet::AssertName() {
    const auto row = Config();
    return row ? "ActorBone/" + (*row).*kStages[StarStage() - 1].model : std::string();
}

bool Pet::HasPath() {
    const auto row = Config();
    return row && !row->route.empty();
}

std::string Pet::PathName() {
    const auto row = Config();
    return row ? "ObjectPath/" + row->route : std::string();
}

engine::Vector3 Pet::PreviewPosition() {
    const auto row = Config();
    return row ? (*row).*kStages[StarStage() - 1].position : engine::Vector3::zero;
}

engine::Vector3 Pet::PreviewRotation() {
    const auto row = Config();
    return row ? (*row).*kStages[StarStage() - 1].rotation : engine::Vector3::zero;
}

engine::Vector3 Pet::BattlePreviewPosition() {
    const auto row = Config();
    return row ? (*row).*kStages[StarStage() - 1].battlePosition : engine::Vector3::zero;
}

engine::Vector3 Pet::BattlePreviewRotation() {
    const auto row = Config();
    return row ? (*row).*kStages[StarStage() - 1].battleRotation : engine::Vector3::zero;
}

float Pet::ModelScale() {
    const auto row = Config();
    return row ? row->modelScale : 1;
}

void Pet::CreatePet(Created callback) {
    const std::string name = AssertName();
    // The name is empty just when the id has no row, since a row at least gives the folder prefix.
    // The present model and any load under way are then left as they are.
    if (name.empty()) return;
    // Destroyed at once rather than later, so that the child searches in Init cannot pick up the
    // old model's components. A path mover on the old model goes with it.
    if (AssertObj) engine::DestroyNow(AssertObj);
    AssertObj = nullptr;
    // An earlier load that is still under way builds nothing once its reference is let go.
    if (assetRef) assetRef->Destroy(false);
    assetRef.reset();
    const engine::Ref<Pet> self(this);
    assetRef = exResources::GetPet(name, [self, callback](const std::shared_ptr<AssetMng::AssetResRef>& loaded) {
        if (self) self->OnModelLoaded(loaded, callback);
    });
}

void Pet::OnModelLoaded(const std::shared_ptr<AssetMng::AssetResRef>& loaded, const Created& callback) {
    assetRef = loaded;
    const engine::Ref<engine::SceneObject> model = loaded ? loaded->GetAsset<engine::SceneObject>() : nullptr;
    // A failed load ends here without running the callback, so a caller must not wait for it as a
    // sign of completion.
    if (!model) return;
    // AttachModel renames the owner; passing its own name leaves it unchanged.
    AssertObj = AttachModel(*model, Owner().Name());
    AssertObj->GetTransform().SetLocalScale(engine::Vector3::one);
    const engine::Ref<SmartActorAnimFSM> anim = AssertObj->AddComponent<SmartActorAnimFSM>();
    // The clip names are given before FinishModel wakes the machine and before IdleImmediate asks
    // for the idle clip.
    anim->SetupIdleAndMoveAnimationName("idle2", "move2");
    AssertObj->AddComponent<SmartActorRendererCtrl>();
    FinishModel(*AssertObj);
    animFSM = anim;
    anim->IdleImmediate();
    Init();
    if (callback) callback(engine::Ref<Pet>(this));
}

SmartActorAnimFSM* Pet::PetAnimFSM() const {
    return dynamic_cast<SmartActorAnimFSM*>(animFSM.Get());
}

void Pet::Move() {
    if (SmartActorAnimFSM* anim = PetAnimFSM()) anim->MoveImmediate();
}

void Pet::Idle() {
    if (SmartActorAnimFSM* anim = PetAnimFSM()) anim->IdleImmediate();
}

void Pet::isShow(bool show) {
    Owner().SetActive(show);
    if (petMove) petMove->Owner().SetActive(show);
}

void Pet::AnimPet(bool move) {
    // Without a mover or a route, neither the clip nor the path changes.
    if (!petMove || !HasPath()) return;
    if (move) {
        Move();
        petMove->BeginPlay();
    } else {
        Idle();
        petMove->Stop();
    }
}

void Pet::AttachPath(engine::Action action) {
    // The mover is added to the model instance, so a call made before the model has loaded does
    // nothing and action is not run.
    if (!AssertObj) return;
    const std::string path = PathName();
    if (path.empty() && petPath) {
        engine::Destroy(petPath);
        petPath = nullptr;
    }
    petMove = AssertObj->AddComponent<ObjMoveByPath>();
    const engine::Ref<SmartActor> mainPlayer = GameCenter::curMainPlayer;
    const engine::Ref<engine::Transform> parent = mainPlayer ? &mainPlayer->GetTransform() : nullptr;
    const engine::Ref<Pet> self(this);
    // The path hangs under the main player and so travels with it, while the transform it animates
    // is the pet's own, not the model's. Without a main player the parent is null.
    petMove->LoadPath(path, &GetTransform(), parent, [self, action](const engine::Ref<engine::SceneObject>& instance) {
        if (!self) return;
        self->petPath = instance;
        if (action) action();
    });
}

void Pet::Init() {
    Actor::Init();
    ChangeShader();
}

void Pet::ChangeShader() {
    // Without an actor's renderer controller the shader stays as it is, and the render queue below
    // is still set.
    if (ActorRendererCtrl* renderer = GetActorRendererCtrl()) {
        renderer->SetSkinMeshShaderOrDouble(ShaderManager::GetShader("Unlit/Transparent Cutout Characters_H"), true);
    }
    // The shared materials change for every object that uses them.
    for (const engine::Ref<engine::Renderer>& each : Owner().GetComponentsInChildren<engine::Renderer>()) {
        for (const engine::Ref<engine::Material>& material : each->SharedMaterials()) {
            if (material) material->SetRenderQueue(3000);
        }
    }
}

void Pet::OnDestroy() {
    Actor::OnDestroy();
    if (assetRef) assetRef->Destroy(false);
    assetRef.reset();
    // The path mover sits on this instance, so its OnDestroy follows and removes the path that
    // stands under the main player.
    if (AssertObj) engine::DestroyNow(AssertObj);
    AssertObj = nullptr;
}

// The path mover.

void ObjMoveByPath::LoadPath(const std::string& path, engine::Ref<engine::Transform> target,
                             engine::Ref<engine::Transform> parent, Loaded result) {
    this->target = std::move(target);
    // Once the prefab is loaded, another call just changes the target: result is not run, and the
    // new target reaches the animator at the next BeginPlay.
    if (animPrefab) return;
    const engine::Ref<ObjMoveByPath> self(this);
    assetRef = exResources::GetRes(path, [self, path, parent, result](const engine::Ref<engine::Object>& loaded) {
        if (!self) return;
        const engine::Ref<engine::SceneObject> source = loaded.As<engine::SceneObject>();
        const engine::Ref<engine::PathAnimator> animator =
            source ? source->GetComponent<engine::PathAnimator>() : nullptr;
        // Checked on the prefab before anything is instantiated, so a resource without an animator
        // leaves no stray object in the scene; result is not run either.
        if (!animator) {
            engine::Log::Error(fmt::format("路径 {} 没有路径动画！", path));
            return;
        }
        self->animPrefab = animator;
        const engine::Ref<engine::SceneObject> instance = engine::Instantiate(*source);
        self->anim = instance->GetComponent<engine::PathAnimator>();
        engine::Transform& transform = instance->GetTransform();
        transform.SetParent(parent, engine::Keep::Local);
        transform.SetLocalPosition(engine::Vector3::zero);
        transform.SetLocalRotation(engine::Quaternion::identity);
        if (result) result(instance);
    });
}

void ObjMoveByPath::BeginPlay() {
    // Before the path has loaded there is no animator, and the request is not remembered. Wait for
    // the callback given to LoadPath before starting.
    if (!anim) return;
    // Stop leaves the path object inactive, so it is switched on again before Play; the target is
    // handed over anew in case LoadPath changed it.
    anim->Owner().SetActive(true);
    anim->target = target;
    anim->Play();
}

void ObjMoveByPath::Stop() {
    if (!anim) return;
    anim->Stop();
    anim->Owner().SetActive(false);
}

void ObjMoveByPath::OnDestroy() {
    // The path instance stands under another object (the main player), so it goes with the mover that built it;
    // else every rebuilt pet would leave an empty path behind.
    if (anim) engine::Destroy(engine::Ref<engine::SceneObject>(&anim->Owner()));
    anim = nullptr;
    animPrefab = nullptr;
    if (assetRef) assetRef->Destroy(false);
    assetRef.reset();
}
