/*
 * Builds two kinds of front-end avatar, one that previews skills and one that stands idle, and a
 * renderer controller that moves its model to a UI layer. Both avatars take the same path:
 * CreateDummy makes a placeholder, and StartAsyncCreate runs a routine that requests the
 * profession's model. OnModelLoaded attaches that model and calls Init. The routine and the load
 * meet in the inited flag: Init sets it, and the routine checks it once a frame before it runs the
 * caller's callback.
 */
#include "world/main_player/front_end_players.h"

#include <cmath>

#include "assets/ex_resources.h"
#include "behaviour/anim/player_anim_fsm.h"
#include "engine/core/class_info.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/math/scalar.h"
#include "engine/physics/collider.h"
#include "engine/render/effects/particle_renderer.h"
#include "engine/render/renderer.h"
#include "foundation/utils/hierarchy.h"
#include "game/game_center.h"
#include "game/stage/game_stage.h"
#include "presentation/effects/fx_ctrl.h"
#include "presentation/render/player_renderer_ctrl.h"
#include "world/player/player_base_info.h"

MIREL_REGISTER(CreatePlayer);
MIREL_REGISTER(LoginPlayer);
MIREL_REGISTER(LoginPlayerRndCtrl);

namespace {

/// The load callback's common checks: the placeholder is still registered, a stage exists, and the handle has a
/// template. Gives the template, or none.
engine::Ref<engine::SceneObject> UsableModel(std::uint64_t id, const std::shared_ptr<AssetMng::AssetResRef>& handle) {
    // The model can arrive many frames after the request, when the stage is gone or the
    // placeholder destroyed. The null result tells OnModelLoaded to attach nothing.
    if (!handle || !GameCenter::curGameStage) return nullptr;
    if (GameCenter::IsDummyDestroyed(static_cast<int>(ObjectType::Player), id)) return nullptr;
    return handle->GetAsset<engine::SceneObject>();
}

/// Starts the model load of the record's profession; a load that finished inside the request has kept its handle.
void RequestModel(PlayerBase& player, std::int32_t prof,
                  engine::Callback<void(const std::shared_ptr<AssetMng::AssetResRef>&)> loaded) {
    auto handle = exResources::GetRace(prof, std::move(loaded));
    // Holding the returned handle keeps the asset referenced while the load is still running. The
    // test leaves alone a handle that OnModelLoaded has already stored.
    if (!player.assetRef) player.assetRef = std::move(handle);
}

}  // namespace

// The creation screen's avatar.

engine::Ref<CreatePlayer> CreatePlayer::CreateDummy(const std::shared_ptr<PlayerBaseInfo>& info) {
    // Without a record the name ends in [0], and the facing and position below fall back to zero.
    const engine::Ref<engine::SceneObject> object =
        engine::SceneObject::Create("Dummy CPC[" + std::to_string(info ? info->ServerInstanceID() : 0) + "]");
    object->SetTag("Player");
    EngineExtends::SetMaskLayer(object, engine::Layers::NameToLayer("Player"));
    const engine::Ref<CreatePlayer> player = object->AddComponent<CreatePlayer>();
    // Kind and record go in before AddObject, because the stage's registry is keyed by kind and
    // server id.
    player->typeID = ObjectType::Player;
    player->actorInfo(info);
    player->isDummy(true);
    const float facing = static_cast<float>(info ? info->RotationY() : 0);
    object->GetTransform().SetLocalEulerAngles({0, facing, 0});
    if (const engine::Ref<GameStage> stage = GameCenter::curGameStage) {
        // A server position with x 12.7 and z -3.4 is placed at x 12 and z -3; rounding down would
        // give z -4.
        const engine::Vector3 server = info ? info->ServerPos() : engine::Vector3::zero;
        // Whole units, cut toward zero, on the ground.
        stage->PlaceGameObjectFromServer(*player, std::trunc(server.x), std::trunc(server.z),
                                         engine::ToInt<std::int32_t>(facing), 0);
        stage->AddObject(*player);
    }
    return player;
}

void CreatePlayer::StartAsyncCreate(engine::Action callback) {
    StartRoutine(CreateAsync(std::move(callback)));
}

engine::Routine CreatePlayer::CreateAsync(engine::Action callback) {
    // A refused call ends here with a log line, and its callback is not run.
    if (!isDummy()) {
        engine::Log::Error("You can only start create other player in dummy: {0}", id());
        co_return;
    }
    isDownloading(true);
    // The load callback holds this reference and not a bare pointer, because the avatar may be
    // destroyed before its model arrives. The reference then tests false and the late model is
    // ignored.
    const engine::Ref<CreatePlayer> self(this);
    RequestModel(*this, Prof(), [self](const std::shared_ptr<AssetMng::AssetResRef>& loaded) {
        if (self) self->OnModelLoaded(loaded);
    });
    while (!inited()) co_await engine::NextFrame{};
    isDownloading(false);
    // A dead record is applied after Init has set up the animation and started the state machine,
    // and before the caller hears that the avatar is ready.
    if (actorInfo() && !actorInfo()->IsAlive()) Dead(true);
    if (callback) callback();
}

void CreatePlayer::OnModelLoaded(const std::shared_ptr<AssetMng::AssetResRef>& handle) {
    if (handle) assetRef = handle;
    const engine::Ref<engine::SceneObject> model = UsableModel(id(), handle);
    if (!model) return;
    const engine::Ref<engine::SceneObject> instance =
        AttachModel(*model, "Login Player [" + std::to_string(id()) + "]");
    // Animation and renderer components go on the model instance, the effect controller on the
    // avatar's own object. They must be in place before Init, which looks for the controllers and
    // sets up the animation with them.
    instance->AddComponent<CreatePlayerAnimFSM>();
    instance->AddComponent<CreatePlayerRendererCtrl>();
    fxCtrl = Owner().AddComponent<FXCtrl>();
    FinishModel(*instance);
    Init();
    if (CreatePlayerRendererCtrl* renderer = CreateRendererCtrl()) renderer->Show(false, false);
}

// Also null while the base's reference is empty, as before a model is attached, so callers test
// the result before use.
CreatePlayerAnimFSM* CreatePlayer::CreateAnimFSM() const {
    return dynamic_cast<CreatePlayerAnimFSM*>(PlayerBase::animFSM.Get());
}

CreatePlayerRendererCtrl* CreatePlayer::CreateRendererCtrl() const {
    return dynamic_cast<CreatePlayerRendererCtrl*>(PlayerBase::rendererCtrl.Get());
}

void CreatePlayer::Init() {
    PlayerBase::Init();
    const int layer = engine::Layers::NameToLayer("Player");
    // Set again because the model was attached after CreateDummy gave the layer to the bare
    // placeholder. The renderer controller gets the same layer as its original one before it is
    // told to reset.
    EngineExtends::SetMaskLayer(&Owner(), layer);
    if (CreatePlayerRendererCtrl* renderer = CreateRendererCtrl()) {
        renderer->ResetOriginalLayer(layer);
        renderer->ResetLayer();
    }
    if (!mouseCollider) mouseCollider = Owner().GetComponent<engine::BoxCollider>();
    // The start routine polls this flag. If the load finished inside the request, the flag is
    // already true when the routine reaches its loop, and no frame is waited.
    inited(true);
    if (CreateAnimFSM()) InitAnimation();
    if (stateMachine) stateMachine->Start();
}

void CreatePlayer::InitAnimation() {
    SmartActor::InitAnimation();
    CreatePlayerAnimFSM* anim = CreateAnimFSM();
    if (!anim) return;
    // The names are set before Idle is asked for below. The resting stance uses idle1 and the
    // combat stance idle2, and the avatar starts out of combat.
    anim->SetupIdleAndMoveAnimationName("idle1", "move1");
    anim->SetupCombatAnimationName("idle2", nullptr, false);
    if (CreatePlayerRendererCtrl* renderer = CreateRendererCtrl()) renderer->SetInCombat(false);
    anim->Idle();
}

void CreatePlayer::UseAbility(const std::shared_ptr<AbilityInstance>& instance, engine::Action shake,
                              engine::Action finish) {
    CreatePlayerAnimFSM* anim = CreateAnimFSM();
    // Without the creation screen's animation machine nothing plays, and neither shake nor finish
    // is called. A caller that waits for finish must start the preview after the model is in.
    if (!anim) return;
    anim->DoPreviewAnim(instance, fxCtrl, std::move(shake), std::move(finish), CreateRendererCtrl());
}

void CreatePlayer::DestroySelf() {
    if (CreatePlayerRendererCtrl* renderer = CreateRendererCtrl()) renderer->DisApear();
    // The scene object stays for these 0.4 s so that the fade can be seen. The delay is the same
    // when there is no renderer controller to fade.
    CallLater("DestroyMySelf", 0.4f, engine::Action(this, &CreatePlayer::DestroyMySelf));
}

void CreatePlayer::DestroyMySelf() {
    // Destroying the scene object normally takes this component with it. The reference makes that
    // testable afterwards, so the second call runs only if the component is still there.
    const engine::Ref<CreatePlayer> self(this);
    engine::DestroyNow(engine::Ref<engine::SceneObject>(&Owner()));
    if (self) engine::DestroyNow(self);
}

void CreatePlayer::OnDestroy() {
    PlayerBase::OnDestroy();
    TearDownModel();
}

// The login screen's avatar.

engine::Ref<LoginPlayer> LoginPlayer::CreateDummy(const std::shared_ptr<PlayerBaseInfo>& info) {
    const engine::Ref<engine::SceneObject> object =
        engine::SceneObject::Create("Dummy LoginPlayer[" + std::to_string(info ? info->ServerInstanceID() : 0) + "]");
    object->SetTag("Player");
    const engine::Ref<LoginPlayer> player = object->AddComponent<LoginPlayer>();
    player->typeID = ObjectType::Player;
    player->actorInfo(info);
    player->isDummy(true);
    // Without a stage the avatar is still returned, but it is not registered.
    if (const engine::Ref<GameStage> stage = GameCenter::curGameStage) stage->AddObject(*player);
    return player;
}

void LoginPlayer::StartAsyncCreate(Created callback) {
    StartRoutine(CreateAsync(std::move(callback)));
}

engine::Routine LoginPlayer::CreateAsync(Created callback) {
    // OnModelLoaded clears the placeholder flag, so a second start after the model is in ends
    // here, without a callback.
    if (!isDummy()) {
        engine::Log::Error("You can only start create LoginPlayer in dummy: {0}", id());
        co_return;
    }
    const engine::Ref<LoginPlayer> self(this);
    RequestModel(*this, Prof(), [self](const std::shared_ptr<AssetMng::AssetResRef>& loaded) {
        if (self) self->OnModelLoaded(loaded);
    });
    // A model that arrives before any stage exists stays a placeholder, so this waits for good then.
    while (!inited()) co_await engine::NextFrame{};
    while (!GameCenter::curGameStage) co_await engine::NextFrame{};
    if (callback) callback(self);
}

void LoginPlayer::OnModelLoaded(const std::shared_ptr<AssetMng::AssetResRef>& handle) {
    if (handle) assetRef = handle;
    const engine::Ref<engine::SceneObject> model = UsableModel(id(), handle);
    if (!model) return;
    const engine::Ref<engine::SceneObject> instance = AttachModel(*model, "LoginPlayer[" + std::to_string(id()) + "]");
    instance->AddComponent<PlayerRendererCtrl>();
    instance->AddComponent<PlayerAnimFSM>();
    fxCtrl = Owner().AddComponent<FXCtrl>();
    // The model is not restarted; it is the finished avatar as it stands.
    isDummy(false);
    // The root is the instance's transform, since the animation machine sits on the instance and
    // not on the placeholder.
    animationRoot = &instance->GetTransform();
    Init();
}

void LoginPlayer::Init() {
    PlayerBase::Init();
    // Both colliders are off on this avatar. The box is still sized: with height 5 and radius 1 it
    // is centred at (0, 2.5, 0) and measures 1 by 5 by 1.
    if (PlayerRendererCtrl* renderer = GetPlayerRendererCtrl()) renderer->ActivateCollider(false);
    ActiveBoxCollider(false, ColliderRadius());
    // Set before the animation check, so a model without an animation machine still lets the start
    // routine finish; that case is logged.
    inited(true);
    if (animFSM) {
        InitAnimation();
    } else {
        engine::Log::Error(" 登录角色" + std::to_string(id()) + " 启动时找不到动画控制器！");
    }
    if (fxCtrl) fxCtrl->DoShadowEffect(true);
}

void LoginPlayer::InitAnimation() {
    SmartActor::InitAnimation();
    SmartActorAnimFSM* anim = GetSmartAnimFSM();
    if (!anim) return;
    // Rest and combat both name idle1, so the avatar stands the same way in either stance.
    anim->SetupIdleAndMoveAnimationName("idle1", "move1");
    anim->SetupCombatAnimationName("idle1", nullptr, false);
    if (SmartActorRendererCtrl* renderer = GetSmartRendererCtrl()) renderer->SetInCombat(false);
    anim->SetInCombat(false);
    anim->IdleImmediate();
}

void LoginPlayer::OnDestroy() {
    PlayerBase::OnDestroy();
    TearDownModel();
}

// The login screen's renderer controller.

void LoginPlayerRndCtrl::OnCreate() {
    ActorRendererCtrl::OnCreate();
    const int layer = engine::Layers::NameToLayer("Talvo3D");
    ResetOriginalLayer(layer);
    // This reaches the renderers that exist when the component is created; ones added below later
    // keep their own layer. Particle renderers are skipped and stay on the layer they came with.
    for (const engine::Ref<engine::Renderer>& renderer : Owner().GetComponentsInChildren<engine::Renderer>()) {
        if (dynamic_cast<engine::ParticleRenderer*>(renderer.Get())) continue;
        renderer->Owner().SetLayer(layer);
    }
}

void LoginPlayerRndCtrl::Init() {
    ActorRendererCtrl::Init();
}
