/*
 * Runs one of the player's own mercenaries in the scene, from placeholder to removal. CreateDummy
 * places an empty object, StartAsyncCreate loads its model, and OnModelLoaded ends in Init, which
 * asks the server through EntourageMng to create the mercenary. The info's awakening then reaches
 * OnStartAI, which shows it and enters it in the stage. A small state machine switches between
 * standing still and the auto-fight machine, while abilities pass through the command queue that
 * OnUpdate ticks.
 */
#include "world/mercenary/main_entourage.h"

#include <optional>
#include <random>

#include "assets/ex_resources.h"
#include "behaviour/ability/ability_instance.h"
#include "behaviour/ability/ability_mng.h"
#include "behaviour/command/command_cast_ability_on.h"
#include "behaviour/command/command_mng.h"
#include "behaviour/command/command_trace_target.h"
#include "behaviour/fight/entourage_anim_fsm.h"
#include "behaviour/fight/entourage_auto_fight_fsm.h"
#include "behaviour/fight/main_entourage_move_fsm.h"
#include "behaviour/head/head_text_ctrl.h"
#include "behaviour/query/game_stage_utility.h"
#include "behaviour/query/stage_formation.h"
#include "config/rows/mercenary_rows.h"
#include "config/rows/skill_rows.h"
#include "engine/core/class_info.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/scalar.h"
#include "foundation/fsm/machine.h"
#include "foundation/utils/hierarchy.h"
#include "game/game_center.h"
#include "game/modes/main_stage_mng.h"
#include "game/modes/main_un_limit_mng.h"
#include "game/scene/scene_mng.h"
#include "game/stage/game_stage.h"
#include "platform/system_setting_mng.h"
#include "presentation/camera/camera_mng.h"
#include "presentation/effects/fx_ctrl.h"
#include "presentation/render/smart_actor_renderer_ctrl.h"
#include "world/main_player/huo_dui_pos.h"
#include "world/main_player/main_battle_player.h"
#include "world/main_player/main_general_player.h"
#include "world/mercenary/entourage_info.h"
#include "world/mercenary/entourage_mng.h"

MIREL_REGISTER(MainEntourage);

using engine::Ref;

namespace {

const std::string kEntourageLayer = "Entourage";
const std::string kPerformLayer = "CGPlayer";
/// Paths to a target out of reach are looked for within this distance.
constexpr float kTracePathDistance = 24;
/// Seconds between refreshes of a trace's path.
constexpr float kTraceRefresh = 1;

// NONE without a scene manager, so comparisons with a particular scene type simply fail.
SceneType CurrentSceneType() {
    return GameCenter::sceneMng ? GameCenter::sceneMng->GetSceneType() : SceneType::NONE;
}

bool SceneEntered() {
    return GameCenter::sceneMng && GameCenter::sceneMng->EnterSucceed();
}

bool IsNormalAttack(AbilityInstance& ability) {
    return ability.thisSkillMode() == SkillMode::NORMALSKILL;
}

/// The star effects of the info, as the renderer takes them.
std::optional<std::vector<EntourageEff>> StarEffects(const EntourageInfo& info) {
    const std::vector<EntourageEff>* effects = info.GetCurEffect();
    return effects ? std::optional(*effects) : std::nullopt;
}

// Height is left out, and the result stays squared so that callers compare it with a squared reach
// and need no root: offsets of 3 and 4 give 25, just within a reach of 5.
float HorizontalDistanceSqr(engine::Vector3 a, engine::Vector3 b) {
    const float x = a.x - b.x;
    const float z = a.z - b.z;
    return x * x + z * z;
}

}  // namespace

// Creation.

Ref<MainEntourage> MainEntourage::CreateDummy(const std::shared_ptr<EntourageInfo>& info) {
    const std::uint64_t id = info ? info->ServerInstanceID() : 0;
    const Ref<engine::SceneObject> object = engine::SceneObject::Create("Dummy MPC[" + std::to_string(id) + "]");
    object->SetTag(kEntourageLayer);
    EngineExtends::SetMaskLayer(object, engine::Layers::NameToLayer(kEntourageLayer));
    const Ref<MainEntourage> entourage = object->AddComponent<MainEntourage>();
    entourage->isDummy(true);
    const Ref<MainEntourageMoveFSM> move = object->AddComponent<MainEntourageMoveFSM>();
    move->SetInfo(info);
    entourage->moveFSM = move.Get();
    entourage->id(id);
    entourage->actorInfo(info);
    entourage->CurRealSpeed(10);
    // Placed at once, before a model is loaded, so the placeholder already stands at its camp or
    // formation point.
    entourage->InitPos();
    return entourage;
}

void MainEntourage::StartAsyncCreate(Created callback) {
    // Stays false until Init has run to its last steps, after the model has arrived.
    inited(false);
    // The Ref turns empty when the object is destroyed, so a load that ends later is dropped and
    // the callback is not called.
    RequestModel([self = Ref<MainEntourage>(this), callback](const exResources::Reference& loaded) {
        if (self) self->OnModelLoaded(loaded, callback);
    });
}

void MainEntourage::OnModelLoaded(const std::shared_ptr<AssetMng::AssetResRef>& loaded, const Created& callback) {
    const Ref<engine::SceneObject> model = TakeModel(loaded);
    // Without a model neither Init nor the callback runs, and inited stays false.
    if (!model) return;
    std::string name = "MainEntourage[" + std::to_string(id());
    if (GameCenter::instance && GameCenter::instance->isDevelopmentPattern) name += "   " + std::to_string(Pos());
    const Ref<engine::SceneObject> instance = AttachModel(*model, name + "]");
    instance->AddComponent<EntourageAnimFSM>();
    instance->AddComponent<SmartActorRendererCtrl>();
    fxCtrl = Owner().AddComponent<FXCtrl>().Get();
    // Init uses the animation machine, the renderer and fxCtrl, so the components are added and
    // the model is finished before it is called.
    FinishModel(*instance);
    Init();
    // An info that awoke while this was a placeholder raised its event to nobody.
    if (const EntourageInfo* awake = actorInfo(); awake && awake->HasAwake()) OnStartAI(true);
    if (callback) callback(this);
}

void MainEntourage::OnCreate() {
    // EnterNormalState and OnUpdate use the queue without a null test, so it must exist before the
    // base's part of the creation can lead to them.
    commandMng = std::make_unique<CommandMng>(*this);
    EntourageBase::OnCreate();
}

void MainEntourage::Init() {
    EntourageBase::Init();
    const std::shared_ptr<EntourageInfo> info = EntourageInfoPtr();
    // The test keeps a repeated Init from adding a second head text component; aiFithtFSM is
    // guarded in the same way below.
    if (!headTextCtrl) headTextCtrl = Owner().AddComponent<HeadTextCtrl>().Get();
    ActiveBoxCollider(true, info ? info->ColliderRadius() : ColliderRadius());

    SetLayerRecursively(kEntourageLayer);
    if (SmartActorRendererCtrl* renderer = GetSmartRendererCtrl()) {
        renderer->ResetOriginalLayer(engine::Layers::NameToLayer(kEntourageLayer));
        renderer->ResetLayer();
        // Removed before it is added, so a repeated Init leaves a single subscription on the
        // renderer.
        renderer->OnCombineSuceess.Remove(this, &MainEntourage::CombineSuceess);
        renderer->OnCombineSuceess.Add(this, &MainEntourage::CombineSuceess);
    }
    MainPlayerFocus(true);
    if (entourageAnimFSM()) InitAnimation();

    if (!aiFithtFSM) {
        aiFithtFSM = GetComponent<EntourageAutoFightFSM>().Get();
        if (!aiFithtFSM) aiFithtFSM = Owner().AddComponent<EntourageAutoFightFSM>();
        // A plain pointer: the queue stays owned by this mercenary.
        aiFithtFSM->commandMng = commandMng.get();
        aiFithtFSM->Init(this, info);
        aiFithtFSM->StopStateMachine();
        // Only "aiFight" enables it, and with it its subscriptions.
        aiFithtFSM->SetEnabled(false);
    }
    abilityMng = GameCenter::abilityMng;
    if (abilityMng) abilityMng->SetMainEntourage(this, info);
    // Started after the fight machine has been set up, because EnterAiFightState does nothing
    // without one.
    stateMachine->Start();
    inited(true);
    ShowStoredBuffs();

    // A mercenary that is already awake needs no request, and before the scene is entered none is
    // sent.
    if (!info || !SceneEntered() || info->HasAwake()) return;
    const std::shared_ptr<EntourageMng>& mng = GameCenter::entourageMng;
    // The live state picks the create type: Normal sends 0, ReLive sends 1, and Dead sends
    // nothing, as the mercenary must be revived first.
    switch (info->HeroLiveState()) {
        case HeroReLiveState::Normal:
            if (mng) mng->C2S_FightInfo(info->ConfigID(), 0);
            break;
        case HeroReLiveState::ReLive:
            // Reset before sending, so the revival type goes out once: a later Init finds Normal
            // and sends 0.
            info->HeroLiveState(HeroReLiveState::Normal);
            if (mng) mng->C2S_FightInfo(info->ConfigID(), 1);
            break;
        case HeroReLiveState::Dead:
            break;
    }
}

void MainEntourage::InitAnimation() {
    EntourageAnimFSM* anim = entourageAnimFSM();
    if (!anim) return;
    anim->smartObjType = typeID;
    anim->SetupIdleAndMoveAnimationName("idle1", "move1");
    anim->SetupCombatAnimationName("idle1", {}, false);
    anim->SetRandIdleAnimationName("idle1", {}, false);
    anim->SetupInjuryAnimation("die", {}, false);
    anim->SetupInjuryUpAnimation("enter", {}, false);
    anim->SetupDeathAnimation("die", {}, false);
    anim->SetRestAnimationName("idle1", "show", "enter", {}, false);
    anim->fxCtrlRef = fxCtrl;
    anim->headTextCtrlRef = headTextCtrl;
    anim->moveFSMRef = moveFSM;
    anim->SetInCombat(false);
    // Started last, when the clip names and the helper components it works with have been handed
    // over.
    anim->StartStateMachine();
}

// Null while no model is attached or when the machine is of another type, so callers test the
// result.
EntourageAnimFSM* MainEntourage::entourageAnimFSM() const {
    return dynamic_cast<EntourageAnimFSM*>(animFSM.Get());
}

// Subscriptions.

void MainEntourage::Regist() {
    EntourageBase::Regist();
    if (EntourageInfo* info = actorInfo()) {
        info->OnAwakeUpdate.Add(this, &MainEntourage::OnStartAI);
        info->OnStarUpdate.Add(this, &MainEntourage::StarUpdate);
    }
    if (GameCenter::sceneMng) GameCenter::sceneMng->SceneStateChange.Add(this, &MainEntourage::OnSceneStateChange);
    RegistDesPoint(true);
    if (GameCenter::systemSettingMng) {
        GameCenter::systemSettingMng->OnUpdateRenderQuality.Add(this, &MainEntourage::OnUpdateRenderQuality);
    }
}

void MainEntourage::UnRegist() {
    // A performance still running is ended here, because its timer sits in OnUpdate and may not
    // run again. Otherwise the camera spotlight and the perform layer would stay on.
    if (enterShowTime) isEnterPerform(false);
    EntourageBase::UnRegist();
    if (aiFithtFSM) aiFithtFSM->UnRegist();
    if (EntourageAnimFSM* anim = entourageAnimFSM()) anim->UnRegister();
    // Mirrors Regist: whatever is subscribed there has to come off here, or the event would keep a
    // handler of an object that is going away.
    if (EntourageInfo* info = actorInfo()) {
        info->OnAwakeUpdate.Remove(this, &MainEntourage::OnStartAI);
        info->OnStarUpdate.Remove(this, &MainEntourage::StarUpdate);
    }
    if (GameCenter::sceneMng) GameCenter::sceneMng->SceneStateChange.Remove(this, &MainEntourage::OnSceneStateChange);
    RegistDesPoint(false);
    if (GameCenter::systemSettingMng) {
        GameCenter::systemSettingMng->OnUpdateRenderQuality.Remove(this, &MainEntourage::OnUpdateRenderQuality);
    }
}

void MainEntourage::RegistDesPoint(bool regist) {
    // The choice is stored when subscribing, because the scene type may have changed by the time
    // of removal and the handler must come off the same object.
    if (regist) desPointOnMainLine = CurrentSceneType() == SceneType::MAIN;
    StageDestination* mode = StageDestination::For(desPointOnMainLine ? SceneType::MAIN : SceneType::NONE);
    if (!mode) return;
    if (regist) {
        mode->OnDesPointUpdate.Add(this, &MainEntourage::OnDesPointUpdate);
    } else {
        mode->OnDesPointUpdate.Remove(this, &MainEntourage::OnDesPointUpdate);
    }
}

// The own machine.

void MainEntourage::InitStateMachine() {
    // The base goes first, since `normal` and the machine are used right after it.
    EntourageBase::InitStateMachine();
    fsm::State* aiFight = stateMachine->AddChild("aiFight");
    normal->onEnter.Add(this, &MainEntourage::EnterNormalState);
    normal->onAction.Add(this, &MainEntourage::UpdateNormalState);
    normal->onExit.Add(this, &MainEntourage::ExitNormalState);
    aiFight->onEnter.Add(this, &MainEntourage::EnterAiFightState);
    aiFight->onAction.Add(this, &MainEntourage::UpdateAiFightState);
    aiFight->onExit.Add(this, &MainEntourage::ExitAiFightState);
    // Two edges join the states: AI_FIGHT_CTRL leads from normal to aiFight, and NORMAL leads
    // back.
    normal->Add(aiFight, EventType::AI_FIGHT_CTRL);
    aiFight->Add(normal, EventType::NORMAL);
}

void MainEntourage::SendOwn(EventType event) {
    // Records the last event sent. GoFight and GoNormal compare against it, so asking again for
    // the same state sends nothing and does not restart it.
    curFSMState = event;
    stateMachine->Send(event);
}

void MainEntourage::GoFight() {
    if (curFSMState != EventType::AI_FIGHT_CTRL) SendOwn(EventType::AI_FIGHT_CTRL);
}

void MainEntourage::GoNormal() {
    // Done even when the machine is already in normal, so a performance does not outlast the call.
    if (enterShowTime) isEnterPerform(false);
    if (curFSMState != EventType::NORMAL) SendOwn(EventType::NORMAL);
}

void MainEntourage::EnterNormalState(fsm::State*, fsm::State*, const fsm::Event&) {
    StopMovingTo();
    if (moveFSM) moveFSM->LockMoving();
    // OnUpdate ticks the queue in either state, so commands left from a fight would otherwise go
    // on running while the mercenary should stand still.
    commandMng->CancelCommands();
}

void MainEntourage::UpdateNormalState(fsm::State*) {
    // A single attackable target is enough to leave the normal state.
    if (GameStageUtility::GetAllCanAttackNum(GameCenter::curGameStage.Get(), false) >= 1) GoFight();
}

void MainEntourage::ExitNormalState(fsm::State*, fsm::State*, const fsm::Event&) {
    // Releases the lock taken in EnterNormalState; without this the mercenary could not walk in
    // the fight.
    if (moveFSM) moveFSM->UnLockMoving();
}

void MainEntourage::EnterAiFightState(fsm::State*, fsm::State*, const fsm::Event&) {
    if (!aiFithtFSM) return;
    if (SmartActorAnimFSM* anim = GetSmartAnimFSM()) anim->SetInCombat(true);
    // Enabled before it is started, since enabling brings its subscriptions; ExitAiFightState goes
    // the opposite way and stops it before disabling it.
    aiFithtFSM->SetEnabled(true);
    aiFithtFSM->StartStateMachine();
}

void MainEntourage::UpdateAiFightState(fsm::State*) {}

void MainEntourage::ExitAiFightState(fsm::State*, fsm::State*, const fsm::Event&) {
    if (!aiFithtFSM) return;
    aiFithtFSM->StopStateMachine();
    aiFithtFSM->SetEnabled(false);
}

void MainEntourage::OnUpdate() {
    EntourageBase::OnUpdate();
    // The frame's steps may destroy the object; the queue and the machine belong to it.
    const Ref<MainEntourage> self(this);
    commandMng->Tick();
    if (!self) return;
    stateMachine->Update();
    if (!self || !enterShowTime) return;
    // Counted in unscaled time, so a changed game speed neither stretches nor shortens the
    // performance.
    curShowTime += engine::Time::UnscaledDelta();
    if (curShowTime >= ShowSkillTime) isEnterPerform(false);
}

// Presentation.

void MainEntourage::Show(bool show) {
    EntourageBase::Show(show);
    if (EntourageAnimFSM* anim = entourageAnimFSM()) anim->StartCampRest();
    // In SINGLE_BOSS, showing the mercenary does not start the fight; UpdateNormalState does so
    // once something can be attacked.
    if (CurrentSceneType() != SceneType::SINGLE_BOSS) GoFight();
}

void MainEntourage::isEnterPerform(bool perform) {
    const Ref<CameraMng>& camera = GameCenter::cameraMng;
    if (perform) {
        enterShowTime = true;
        if (camera) camera->SetCameraSpotlightEffect(true);
        SetLayerRecursively(kPerformLayer);
    } else {
        enterShowTime = false;
        // The timer is zeroed on leaving, not on entering, so a second start during a performance
        // does not prolong it.
        curShowTime = 0;
        SetLayerRecursively(kEntourageLayer);
        if (camera) camera->SetCameraSpotlightEffect(false);
    }
}

void MainEntourage::CampIdleTalk() {
    const EntourageInfo* info = actorInfo();
    if (!info) return;
    const auto rows = info->curEntourageIdleTalkColl();
    if (!rows || rows->empty()) return;
    // One generator, seeded on first use, serves all mercenaries.
    static std::mt19937 random{std::random_device{}()};
    // Both bounds are inclusive, hence the minus one: four rows give an index from 0 to 3. The
    // empty list is turned away above, where size() - 1 would wrap around.
    const auto& row = (*rows)[std::uniform_int_distribution<std::size_t>(0, rows->size() - 1)(random)];
    if (headTextCtrl && row) headTextCtrl->SetBubble(FlagType::Bubble, row->text, static_cast<float>(row->time));
}

void MainEntourage::CombineSuceess() {
    OnUpdateRenderQuality(StoredRenderQuality());
}

void MainEntourage::OnUpdateRenderQuality(RendererQuality quality) {
    ApplyRenderQuality(quality);
}

// Placement.

void MainEntourage::InitPos() {
    // Returns to normal first, which ends a running performance and, coming from a fight, stops
    // the fight machine before the mercenary is moved.
    GoNormal();
    const Ref<SmartActor>& mainPlayer = GameCenter::curMainPlayer;
    auto* general = dynamic_cast<MainGeneralPlayer*>(mainPlayer.Get());
    // Camping needs both the SINGLE_BOSS scene and sceneStatus; otherwise the mercenary is placed
    // by the formation around the player.
    const bool camping = CurrentSceneType() == SceneType::SINGLE_BOSS && GameCenter::mainUnLimitMng &&
                         GameCenter::mainUnLimitMng->sceneStatus;
    if (camping && general) {
        // At the camp fire; without a stand the formation point below serves.
        general->InitStandPos();
        // The squad position picks the stand, so each place in the squad asks for its own.
        const Ref<engine::Transform> stand = general->HuoDuiPosObj ? general->HuoDuiPosObj->GetPos(Pos()) : nullptr;
        if (stand) {
            const engine::Vector3 pos = general->GetStandWorldPos(*stand);
            const int yaw = engine::RoundToInt(stand->EulerAngles().y);
            if (const Ref<GameStage>& stage = GameCenter::curGameStage) {
                stage->PlaceGameObjectFromServer(*this, pos.x, pos.z, yaw, 0);
            } else {
                GetTransform().SetPosition(pos);
            }
            CancelAbility();
            StopMovingTo();
            return;
        }
    }
    // Without a main player there is nothing to form up around: the mercenary stays where it is
    // and just drops its ability and movement.
    if (mainPlayer) {
        const engine::Transform& player = mainPlayer->GetTransform();
        const float yaw = player.EulerAngles().y;
        engine::Vector3 pos =
            Utils::GetAllDungeonHeroInitPos(player.Position(), static_cast<std::uint64_t>(Pos()), yaw);
        // An unreachable formation point reads as the origin; the mercenary then starts at the player's side.
        if (pos == engine::Vector3::zero) pos = player.Position();
        if (const Ref<GameStage>& stage = GameCenter::curGameStage) {
            // The stage takes whole degrees, so a yaw of 89.6 is passed as 90; without a stage the
            // transform below keeps the fraction.
            stage->PlaceGameObjectFromServer(*this, pos.x, pos.z, engine::RoundToInt(yaw), 0);
        } else {
            GetTransform().SetPosition(pos);
            GetTransform().SetEulerAngles({0, yaw, 0});
        }
    }
    CancelAbility();
    StopMovingTo();
}

// Abilities.

void MainEntourage::UseAbility(const std::shared_ptr<AbilityInstance>& instance) {
    if (isDead() || !instance) return;
    // Silence blocks skills but not normal attacks; TryUseAbility applies the same rule before
    // queueing.
    if (!IsNormalAttack(*instance) && IsSilent()) return;
    // The attempt noted by TryUseAbility ends here, as the cast now takes place.
    curTryUseAbility.reset();
    SmartActor::UseAbility(instance);
    if (abilityMng) abilityMng->C2S_UseAbility(instance);
    if (instance->showLightEffect()) isEnterPerform(true);
}

bool MainEntourage::TryUseAbility(const std::shared_ptr<AbilityInstance>& ability, bool noTarget) {
    // False means refused. The checks up to the lock state change nothing, so a refusal there
    // leaves the current movement and queue alone.
    if (isRigidity() || isDead() || !ability) return false;
    if (!IsNormalAttack(*ability) && IsSilent()) return false;
    if (abilityMng && abilityMng->HasLockState()) return false;

    // The new attempt replaces the old one: movement stops and queued commands go. This comes
    // before the target is checked, so a refusal further down has already cancelled them.
    if (moveFSM && moveFSM->isMoving()) StopMovingTo();
    commandMng->CancelCommands();
    curTryUseAbility = ability;

    // Runs either at once or later as the callback of a trace. The mercenary may be gone by then,
    // so it is held through a Ref and tested, and the target is read when the cast is queued, not
    // now.
    const auto queueCast = [ability, noTarget, owner = Ref<MainEntourage>(this)] {
        if (!owner) return;
        auto command = std::make_shared<Command_CastAbilityOn>();
        command->abilityInstance = ability;
        if (!noTarget && ability->TargetActor()) command->target = ability->TargetActor().Get();
        owner->commandMng->PushCommand(std::move(command));
    };

    const Ref<SmartActor>& target = ability->TargetActor();
    if (!target) {
        if (ability->NeedTarget()) return false;
        queueCast();
        return true;
    }
    const GameStage* stage = GameCenter::curGameStage.Get();
    // A target can outlive its place in the scene, so it must be alive and also still be listed by
    // the current stage.
    if (target->isDead() || !stage || !stage->GetObject(target->typeID, target->id())) return false;
    const float reach = ability->AttackDistance();
    if (HorizontalDistanceSqr(GetTransform().Position(), target->GetTransform().Position()) <= reach * reach) {
        queueCast();
        return true;
    }
    const MovePath path =
        GameStageUtility::StartPath(GetTransform().Position(), target->GetTransform().Position(), kTracePathDistance);
    // With no path nothing is queued, yet the result is true: true does not promise that a cast
    // will follow.
    if (!path || path->empty()) return true;
    auto trace = std::make_shared<Command_TraceTarget>();
    trace->abilityInstance = ability;
    trace->target = target.Get();
    trace->minDistance = reach;
    trace->updatePathDeltaTime = kTraceRefresh;
    // The cast is not queued now but left to the trace, which gets the ability's reach as its
    // minimum distance.
    trace->_callback = queueCast;
    commandMng->PushCommand(std::move(trace));
    return true;
}

void MainEntourage::StopMoveEnd() {
    EntourageBase::MoveEnd();
    const SceneType type = CurrentSceneType();
    if (StageDestination* mode = StageDestination::For(type); mode && moveFSM) {
        // Target minus own position: the vector points from the mercenary to the monsters' point.
        moveFSM->StopDirAddMonsterPos(mode->MonsterDesPoint() - GetTransform().Position());
    }
    const int squad = GameCenter::curMainEntourageDic.Count();
    if (type == SceneType::MAIN) {
        MainStageMng* mainLine = GameCenter::mainStageMng.get();
        const auto* battle = dynamic_cast<const MainBattlePlayer*>(GameCenter::curMainPlayer.Get());
        // While the player is in AI_FLYPOINT, a stop is neither counted nor reported.
        if (!mainLine || (battle && battle->CurFSMState() == MainBattlePlayer::EventType::AI_FLYPOINT)) return;
        const bool again = GameCenter::instance && GameCenter::instance->IsAgainBossChallenge;
        // On the main line a stop counts after a won boss stage or during a repeated boss
        // challenge.
        if (mainLine->BossAndWin() || again) ++mainLine->entourageStopNum;
        // The mercenaries share one counter, and the stop that brings it to the squad's size sends
        // the report: with three of them, the third stop does.
        if (mainLine->entourageStopNum == squad) mainLine->C2S_ReportMonster();
    } else if (type == SceneType::SINGLE_BOSS || type == SceneType::HERO_EXPEDITION) {
        MainUnLimitMng* unlimited = GameCenter::mainUnLimitMng.get();
        if (!unlimited) return;
        // Here each stop counts, with no condition on the stage's result.
        ++unlimited->entourageStopNum;
        if (unlimited->entourageStopNum == squad) unlimited->C2S_ReportUnLimitMonster();
    }
}

void MainEntourage::UnLockRef() {
    // Drops the fight machine's subscriptions alone; this object's own stay until UnRegist.
    if (aiFithtFSM) aiFithtFSM->UnRegist();
}

void MainEntourage::MoveTo(const std::vector<engine::Vector3>& path, float rotY, bool faceWhenStop) {
    EntourageBase::MoveTo(path, rotY, faceWhenStop);
}

// Event handlers.

void MainEntourage::OnStartAI(bool awake) {
    if (!awake) return;
    // Show runs code of other components that may destroy this object, so the Ref is tested before
    // any member is touched again.
    const Ref<MainEntourage> self(this);
    Show(true);
    if (!self) return;
    EntourageInfo* info = actorInfo();
    if (!info) return;
    // The placeholder took its id when it was created. It is read again from the awakened info
    // before the name, the lookup and the stage entry, which depend on it.
    id(info->ServerInstanceID());
    std::string name = "MainEntourage[" + std::to_string(id());
    if (GameCenter::instance && GameCenter::instance->isDevelopmentPattern) name += "   " + std::to_string(Pos());
    Owner().SetName(name + "]");
    SetObjBloodAndBlueBar();
    if (SmartActorRendererCtrl* renderer = GetSmartRendererCtrl()) renderer->SetBoneEffect(StarEffects(*info));
    // Entered just once: a repeated awakening finds the object under its id and adds nothing.
    if (const Ref<GameStage>& stage = GameCenter::curGameStage;
        stage && !stage->GetObject(ObjectType::Entourage, id())) {
        stage->AddObject(*this);
    }
}

void MainEntourage::StarUpdate() {
    const std::shared_ptr<EntourageInfo> info = EntourageInfoPtr();
    if (!info) return;
    if (SmartActorRendererCtrl* renderer = GetSmartRendererCtrl()) {
        renderer->SetBoneEffect(StarEffects(*info));
        renderer->UpdateStarEffect();
    }
    // Init gave the info to both the fight machine and the ability manager; the same calls are
    // repeated so that they take up the changed star.
    if (aiFithtFSM) aiFithtFSM->Init(this, info);
    if (abilityMng) abilityMng->SetMainEntourage(this, info);
    SetObjBloodAndBlueBar();
}

void MainEntourage::OnDesPointUpdate() {
    // What was begun for the old destination is dropped first. GoFight then sends nothing if the
    // mercenary is already fighting.
    StopMovingTo();
    CancelAbility();
    commandMng->CancelCommands();
    GoFight();
}

void MainEntourage::OnSceneStateChange(bool succeeded) {
    if (succeeded) {
        // Buffs from the former scene are not carried into the one just entered.
        if (EntourageInfo* info = actorInfo()) info->CleanBuff();
    } else {
        // A scene that was not entered is handled like a death: this mercenary is taken out of the
        // scene.
        OnDeadEnd();
    }
}

void MainEntourage::OnDeadEnd() {
    const EntourageInfo* info = actorInfo();
    if (!info) return;
    // The same key opens both the scene's dictionary and the manager's map, so it is read before
    // the object is destroyed.
    const std::uint64_t key = info->ConfigID();
    auto& own = GameCenter::curMainEntourageDic;
    const std::shared_ptr<EntourageMng>& mng = GameCenter::entourageMng;
    // Both must still know the mercenary, so a second call for one already removed destroys
    // nothing.
    if (own.Contains(key) && mng && mng->CurUsingEntourageInfoDic().Contains(key)) {
        engine::Destroy(Ref<engine::Object>(&Owner()));
        own.Remove(key);
    }
    // The result is left to the last one out: in a squad of two, the first removal leaves one
    // entry and returns, the second leaves none and goes on.
    if (!own.Empty()) return;
    // The squad is gone.
    const SceneType type = CurrentSceneType();
    if (type == SceneType::MAIN && GameCenter::mainStageMng) {
        GameCenter::mainStageMng->MainStageAllResult(false);
    } else if (type == SceneType::SINGLE_BOSS && GameCenter::mainUnLimitMng) {
        GameCenter::mainUnLimitMng->UnLimitAllResult();
    }
}

void MainEntourage::OnDestroy() {
    EntourageBase::OnDestroy();
    // Cleared after the base's part, so that an UnRegist run from there can still reach the fight
    // machine.
    aiFithtFSM = nullptr;
}
