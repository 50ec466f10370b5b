/*
 * Runs a mercenary's fight as a loop of states: "awake" walks to the formation point, "autotarget"
 * picks an ability and a target, "autoFight" casts, and "autoReturn" walks back. `instance` and
 * `thisTarget` carry the choice from picking to casting, and nothing is picked or cast while a
 * command is queued. OnC2SAbility records the mercenary's own cast, so that "autoFight" can hold
 * the next one until the server confirms it. A new stage destination sends the machine back to
 * "awake". Init must supply the abilities before there is anything to pick.
 */
#include "behaviour/fight/entourage_auto_fight_fsm.h"

#include "behaviour/ability/ability_instance.h"
#include "behaviour/ability/ability_mng.h"
#include "behaviour/command/command_mng.h"
#include "behaviour/command/command_move_to.h"
#include "behaviour/move/actor_move_fsm.h"
#include "behaviour/query/game_stage_utility.h"
#include "behaviour/query/stage_formation.h"
#include "config/config_mng.h"
#include "config/rows/camp_rows.h"
#include "config/rows/skill_rows.h"
#include "engine/core/class_info.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "foundation/fsm/machine.h"
#include "game/game_center.h"
#include "game/modes/main_un_limit_mng.h"
#include "game/modes/stage_destination.h"
#include "game/scene/scene_mng.h"
#include "game/stage/game_stage.h"
#include "presentation/camera/camera_mng.h"
#include "world/mercenary/entourage_info.h"
#include "world/mercenary/main_entourage.h"
#include "world/mercenary/other_entourage.h"
#include "world/monster/monster.h"
#include "world/world_utils.h"

MIREL_REGISTER(EntourageAutoFightFSM);

using engine::Ref;
using E = EntourageAutoFightFSM::EventType;

namespace {

/// The machine steps on frames whose count is a multiple of this.
constexpr std::int64_t kStepFrames = 10;
/// Arrival distance of the walks to the formation point.
constexpr float kArrival = 0.1f;
/// Seconds of real time that an unconfirmed cast blocks the next.
constexpr double kConfirmWait = 2;

/// Where the stage mode sends the squad, and whether the single-boss camp rest runs.
struct ModeDestination {
    engine::Vector3 desPoint;
    engine::Vector3 monsterDesPoint;
    bool campRest = false;
};

/// The main-line manager's destination when `mainLine`, else the unlimited-mode manager's.
ModeDestination CurrentDestination(bool mainLine) {
    const StageDestination* mode = StageDestination::For(mainLine ? SceneType::MAIN : SceneType::NONE);
    // Without a manager both points stay zero, which FormationPoint reads as no destination.
    if (!mode) return {};
    // The main line leaves this null, so its campRest is always false.
    const MainUnLimitMng* unlimited = mainLine ? nullptr : GameCenter::mainUnLimitMng.get();
    return {mode->DesPoint(), mode->MonsterDesPoint(), unlimited && unlimited->sceneStatus};
}

SceneType CurrentSceneType() {
    return GameCenter::sceneMng ? GameCenter::sceneMng->GetSceneType() : SceneType::NONE;
}

int EnemyCount(bool needAnimFinished) {
    return GameStageUtility::GetAllCanAttackNum(GameCenter::curGameStage.Get(), needAnimFinished);
}

float DistanceSqr(engine::Vector3 a, engine::Vector3 b) {
    const engine::Vector3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

}  // namespace

void EntourageAutoFightFSM::Init(const Ref<EntourageBase>& mercenary, const std::shared_ptr<EntourageInfo>& info) {
    if (!info) return;
    actorInfo = info;
    InitAbilityInstance(mercenary, info);
}

void EntourageAutoFightFSM::InitAbilityInstance(const Ref<EntourageBase>& mercenary,
                                                const std::shared_ptr<EntourageInfo>& info) {
    entourage = mercenary;
    // The old abilities go before the null test, so a call with a null argument leaves the
    // mercenary with none.
    entourageDefaultAbilityList.clear();
    entourageNormalAbility.reset();
    if (!mercenary || !info) return;
    for (const std::int32_t skill : info->SkillIdList()) {
        const auto row = ConfigMng::Instance().GetSkillMainConfigRef(skill);
        // A skill id without a config row is passed over, and the rest of the list is still built.
        if (!row) continue;
        auto ability = std::make_shared<AbilityInstance>(skill, Ref<SmartActor>(mercenary.Get()), nullptr, 1);
        ability->ResetCD();
        if (row->skillMode == SkillMode::NORMALSKILL) {
            // There is one slot for the normal attack; if the list holds several, the last one
            // stays.
            entourageNormalAbility = std::move(ability);
        } else {
            entourageDefaultAbilityList.push_back(std::move(ability));
        }
    }
}

void EntourageAutoFightFSM::StartStateMachine() {
    if (stateMachine) stateMachine->Start();
}

void EntourageAutoFightFSM::StopStateMachine() {
    if (!stateMachine) return;
    // A stopped machine reports None instead of the last state it entered.
    curEventType = E::None;
    stateMachine->Stop();
}

void EntourageAutoFightFSM::UnRegist() {
    thisTarget = nullptr;
    // `instance` or `lastNormalAbilityInstance` may keep an ability alive after the list is
    // cleared, so its result is reset to no target first.
    for (const auto& ability : entourageDefaultAbilityList) ability->ResetResult(nullptr);
    entourageDefaultAbilityList.clear();
}

void EntourageAutoFightFSM::Send(EventType event) {
    if (stateMachine) stateMachine->Send(event);
}

// The machine.

void EntourageAutoFightFSM::InitStateMachine() {
    fsm::Machine& machine = *stateMachine;
    fsm::State* awake = machine.AddChild("awake");
    fsm::State* autotarget = machine.AddChild("autotarget");
    fsm::State* autoFight = machine.AddChild("autoFight");
    fsm::State* autoReturn = machine.AddChild("autoReturn");
    machine.SetInitState(awake);
    awake->onEnter.Add(this, &EntourageAutoFightFSM::EnterAwakeState);
    awake->onAction.Add(this, &EntourageAutoFightFSM::UpdateAwakeState);
    autotarget->onEnter.Add(this, &EntourageAutoFightFSM::EnterAutoTargetState);
    autotarget->onAction.Add(this, &EntourageAutoFightFSM::UpdateAutoTargetState);
    autoFight->onEnter.Add(this, &EntourageAutoFightFSM::EnterAutoFightState);
    autoFight->onAction.Add(this, &EntourageAutoFightFSM::UpdateAutoFightState);
    autoReturn->onEnter.Add(this, &EntourageAutoFightFSM::EnterAutoReturnState);
    autoReturn->onAction.Add(this, &EntourageAutoFightFSM::UpdateAutoReturnState);

    // "autoReturn" leads to a fight only through "autotarget", so a target is chosen afresh after
    // a walk back. "awake" has no way to "autoReturn", and no state has a transition to itself.
    awake->Add(autotarget, E::ATUO_TARGET);
    awake->Add(autoFight, E::ATUO_FIGHT);
    autotarget->Add(autoFight, E::ATUO_FIGHT);
    autotarget->Add(awake, E::AWAKE);
    autotarget->Add(autoReturn, E::ATUO_RETURN);
    autoFight->Add(autotarget, E::ATUO_TARGET);
    autoFight->Add(autoReturn, E::ATUO_RETURN);
    autoFight->Add(awake, E::AWAKE);
    autoReturn->Add(awake, E::AWAKE);
    autoReturn->Add(autotarget, E::ATUO_TARGET);
    // OnUpdate does nothing until this is set, so the machine is not stepped before its states and
    // transitions are in place.
    machineBuilt = true;
}

void EntourageAutoFightFSM::OnUpdate() {
    // The frame count is shared, so the machines step together; at 60 frames a second that makes 6
    // steps a second.
    if (!machineBuilt || engine::Time::FrameCount() % kStepFrames != 0) return;
    stateMachine->Update();
}

void EntourageAutoFightFSM::OnEnable() {
    Subscribe(true);
}

void EntourageAutoFightFSM::OnDisable() {
    Subscribe(false);
}

void EntourageAutoFightFSM::Subscribe(bool subscribe) {
    // The scene may have changed by the time the handlers are removed, so the kind of manager is
    // remembered here and the removal goes to the same one.
    if (subscribe) subscribedMainLine = CurrentSceneType() == SceneType::MAIN;
    if (StageDestination* mode = StageDestination::For(subscribedMainLine ? SceneType::MAIN : SceneType::NONE)) {
        if (subscribe) {
            mode->OnDesPointUpdate.Add(this, &EntourageAutoFightFSM::OnDesPointUpdate);
        } else {
            mode->OnDesPointUpdate.Remove(this, &EntourageAutoFightFSM::OnDesPointUpdate);
        }
    }
    const std::shared_ptr<AbilityMng>& abilities = GameCenter::abilityMng;
    // The destination handlers above are handled even when there is no ability manager.
    if (!abilities) return;
    if (subscribe) {
        abilities->OnEntourageC2SAbility.Add(this, &EntourageAutoFightFSM::OnC2SAbility);
        abilities->OnClearHeroSkillCD.Add(this, &EntourageAutoFightFSM::ClearCurHeroSkillList);
    } else {
        abilities->OnEntourageC2SAbility.Remove(this, &EntourageAutoFightFSM::OnC2SAbility);
        abilities->OnClearHeroSkillCD.Remove(this, &EntourageAutoFightFSM::ClearCurHeroSkillList);
    }
}

bool EntourageAutoFightFSM::FormationPoint(bool mainLineOnly, engine::Vector3& point) const {
    const SceneType type = CurrentSceneType();
    const ModeDestination destination = CurrentDestination(mainLineOnly || type == SceneType::MAIN);
    // A destination of exactly zero means none is set; `point` is then left as it was, so callers
    // must test the result before they use it.
    if (destination.desPoint == engine::Vector3::zero) return false;
    const bool placeholder = thisPlayer && thisPlayer->isDummy();
    // With no player at all the flag passed is true, as for a finished model.
    const engine::Vector3 pathPoint = ActorMoveFSM::LineCast(destination.desPoint, !placeholder);
    // The squad position goes into the point's calculation; a mercenary without an info counts as
    // position 0.
    const auto slot = static_cast<std::uint64_t>(actorInfo ? actorInfo->Pos() : 0);
    point = Utils::GetRandomPos(pathPoint, destination.monsterDesPoint, slot);
    return true;
}

// "awake": walk to the formation point, then look for enemies.

void EntourageAutoFightFSM::EnterAwakeState(fsm::State*, fsm::State*, const fsm::Event&) {
    // The component is looked up once and kept, while the command queue is fetched anew on each
    // entry. The queue pointer does not own it.
    if (!thisPlayer) thisPlayer = GetComponent<MainEntourage>().Get();
    curEventType = E::AWAKE;
    isFirst = true;
    if (thisPlayer) commandMng = thisPlayer->GetCommandMng();
}

void EntourageAutoFightFSM::UpdateAwakeState(fsm::State*) {
    // A walk under way is left to finish, so the steps in between do not restart it.
    if (!thisPlayer || (commandMng && commandMng->HasCommand())) return;
    const SceneType type = CurrentSceneType();
    const bool expedition = type == SceneType::HERO_EXPEDITION;
    // In other scenes, and during the single-boss camp rest, there is no walk and the step goes
    // straight to the enemy test.
    const bool handlesPoint = expedition || type == SceneType::MAIN ||
                              (type == SceneType::SINGLE_BOSS && !CurrentDestination(false).campRest);
    if (handlesPoint) {
        engine::Vector3 formation;
        // Without a destination the squad waits where it stands; in an expedition it still looks for enemies.
        const bool known = FormationPoint(false, formation);
        if (!known && !expedition) return;
        if (known && !(expedition && formation == engine::Vector3::zero)) {
            const engine::Vector3 position = thisPlayer->GetTransform().Position();
            // The distance is squared: 0.6 off in both x and z gives 0.72, which is near enough. A
            // walk starts at 1 or more but ends at 0.1, so small shifts after arrival do not start
            // another.
            if (DistanceSqr(position, formation) >= 1) {
                if (commandMng) {
                    commandMng->CancelCommands();
                    auto move = std::make_shared<Command_MoveTo>();
                    move->destPos = formation;
                    move->maxDistance = kArrival;
                    // The command may outlive this machine, so the callback holds a reference that
                    // it tests instead of a bare `this`. It tests again after StopMoveEnd, which
                    // runs code outside this class.
                    move->_callback = [self = Ref<EntourageAutoFightFSM>(this)] {
                        if (!self) return;
                        self->isFirst = false;
                        if (self->thisPlayer) self->thisPlayer->StopMoveEnd();
                        if (self && EnemyCount(false) >= 1) self->Send(E::ATUO_TARGET);
                    };
                    commandMng->PushCommand(std::move(move));
                }
            } else if (isFirst) {
                // The flag limits StopMoveEnd to one call per stay in "awake"; without it, every
                // step near the point would repeat the call.
                isFirst = false;
                thisPlayer->StopMoveEnd();
            }
        }
    }
    // This also runs in the step that queued a walk. "autotarget" then waits until that walk has
    // left the queue.
    if (EnemyCount(false) >= 1) Send(E::ATUO_TARGET);
}

// "autotarget": choose an ability and a target.

void EntourageAutoFightFSM::EnterAutoTargetState(fsm::State*, fsm::State*, const fsm::Event&) {
    curEventType = E::ATUO_TARGET;
}

void EntourageAutoFightFSM::UpdateAutoTargetState(fsm::State*) {
    if (!thisPlayer || thisPlayer->isDead() || (commandMng && commandMng->HasCommand())) return;
    const bool mainLine = CurrentSceneType() == SceneType::MAIN;
    const int enemies = EnemyCount(false);
    // isEnterFight is set on entering "autoFight", so this marks the end of a fight that took
    // place. Clearing it keeps the next empty step from reporting the same end again.
    if (isEnterFight && enemies == 0 && mainLine) {
        isEnterFight = false;
        Send(E::ATUO_RETURN);
        return;
    }
    instance = GetNextEntourageAbility();
    // Everything is cooling down or too costly; the next step asks again.
    if (!instance) return;
    if (instance->NeedTarget()) {
        // Outside the main line a target is sought even when the enemy count is 0.
        if (enemies >= 1 || !mainLine) {
            GetCurTargetObj(instance);
        } else {
            Send(E::ATUO_RETURN);
        }
    }
    // GetCurTargetObj may have dropped `instance`, so it is tested again here.
    if (instance && (!instance->NeedTarget() || (thisTarget && !thisTarget->isDead()))) Send(E::ATUO_FIGHT);
}

std::shared_ptr<AbilityInstance> EntourageAutoFightFSM::GetNextEntourageAbility() {
    // Picking an ability allows OnC2SAbility one more camera switch.
    IsCan = true;
    const float mp = actorInfo ? static_cast<float>(actorInfo->CurMP()) : 0;
    for (const auto& ability : entourageDefaultAbilityList) {
        // List order is priority. With 30 MP and two ready abilities that cost 50 and 20, the
        // first is passed over and the second taken. Without an info the MP counts as 0, so only
        // abilities without a cost qualify.
        if (ability->RestCD() <= 0 && ability->SkillUseNeedMp() <= mp) return ability;
    }
    // The normal attack is the fallback and is not tested against the MP.
    if (entourageNormalAbility && entourageNormalAbility->RestCD() <= 0) return entourageNormalAbility;
    return nullptr;
}

void EntourageAutoFightFSM::GetCurTargetObj(const std::shared_ptr<AbilityInstance>& ability) {
    thisTarget = nullptr;
    if (!ability) return;
    const Ref<SmartActor> self(thisPlayer.Get());
    const GameStage* stage = GameCenter::curGameStage.Get();
    const SkillTargetType type = ability->ThisSkillTargetType();
    switch (type) {
        case SkillTargetType::ENEMY: {
            // A taunting user comes before any choice by rule. Without one, other mercenaries are
            // searched first and monsters only when none of those is found.
            if (self) thisTarget = self->GetTauntUser().As<SmartActor>();
            if (!thisTarget && self) {
                const auto performance = ability->PerformanceRef();
                // An ability without a performance row is searched with the zero value of the
                // rule.
                const SkillAiType rule = performance ? performance->entourageAI : SkillAiType{};
                thisTarget =
                    GameStageUtility::GetAllOtherEntourage(stage, RelationType::AUTOMATEDATTACKS, rule, self.Get())
                        .Get();
                if (!thisTarget) {
                    thisTarget =
                        GameStageUtility::GetAllCanAttackMob(stage, RelationType::AUTOMATEDATTACKS, rule, self.Get())
                            .Get();
                }
            }
            ability->SetActor(self, thisTarget);
            break;
        }
        case SkillTargetType::SELF:
            thisTarget = self;
            ability->SetActor(self, self);
            break;
        case SkillTargetType::FRIENDLY:
            thisTarget = GameStageUtility::GetAllFriendSmartActor(stage, self.Get());
            ability->SetActor(self, thisTarget);
            break;
        // Nothing is chosen for these types, so `thisTarget` stays null and an ability that needs
        // a target is dropped below.
        case SkillTargetType::TEAMMATE:
        case SkillTargetType::NONE:
            break;
    }
    // An ability that needs no target is kept whatever the search found.
    if (!ability->NeedTarget()) return;
    bool keep = false;
    if (thisTarget) {
        const Ref<engine::SceneObject> targetObject(&thisTarget->Owner());
        switch (type) {
            case SkillTargetType::ENEMY:
                keep = Utils::IsEnemy(targetObject);
                break;
            case SkillTargetType::SELF:
                keep = thisTarget == self;
                break;
            case SkillTargetType::FRIENDLY:
                keep = !Utils::IsEnemy(targetObject);
                break;
            default:
                keep = true;
                break;
        }
    }
    // UpdateAutoTargetState passes `instance` itself by reference, so this reset empties `ability`
    // too. It has to stay the last use of either.
    if (!keep) instance.reset();
}

// "autoFight": cast.

void EntourageAutoFightFSM::EnterAutoFightState(fsm::State*, fsm::State*, const fsm::Event&) {
    if (!thisPlayer || thisPlayer->isDead()) return;
    isEnterFight = true;
    curEventType = E::ATUO_FIGHT;
    // A command left in the queue would hold up the cast, since the update below does nothing
    // while one is there.
    if (commandMng) commandMng->CancelCommands();
    if (thisPlayer->IsMoving()) thisPlayer->StopMovingTo();
}

void EntourageAutoFightFSM::UpdateAutoFightState(fsm::State*) {
    if (!thisPlayer || thisPlayer->isDead()) return;
    if (!GameCenter::GetCurMainPlayerAiFightFSMState()) {
        // With an enemy present the step ends here, so the mercenary stays in "autoFight" without
        // casting.
        if (EnemyCount(false) >= 1) return;
        Send(E::ATUO_RETURN);
    }
    // The copy keeps the last cast alive through the step, even if OnC2SAbility replaces the
    // member meanwhile.
    const std::shared_ptr<AbilityInstance> last = lastNormalAbilityInstance;
    // First gate: an unconfirmed cast whose try is still running blocks the step without a time
    // limit.
    if (last && !last->HasServerConfirm() && !last->IsTringEnd()) return;
    if (thisPlayer->isRigidity() || thisPlayer->IsProtecting() || (commandMng && commandMng->HasCommand())) return;
    // Second gate: the try has ended but no answer came. A cast recorded at 100.0 still blocks at
    // 101.5; at 102.1 the wait is logged and the next cast may go ahead.
    if (last && !last->HasServerConfirm()) {
        if (lastNormalAbilityUseTime == 0 || engine::Time::Real() - lastNormalAbilityUseTime <= kConfirmWait) return;
        engine::Log::Error("Catch:2222 捕捉到上一次普通攻击尚未获得后台确认，前台即发动下一次普通攻击！{}",
                           last->AbilityID());
    }
    // If the target has died since it was chosen, the cast is skipped and the machine goes back to
    // choose again.
    if (instance && (!instance->NeedTarget() || (instance->TargetActor() && !instance->TargetActor()->isDead()))) {
        // A refused try, which repeats at every step while the mercenary is silenced or its target is off the stage,
        // leaves the skill as it is: its last projectile and its last answer belong together still.
        if (!thisPlayer->TryUseAbility(instance, false)) return;
        // The accepted try only queues the cast, so the reset still comes before it; a skill without a target is reset
        // too, else it would look confirmed for good.
        instance->ResetResult(thisTarget);
        // OnC2SAbility compares against this id, so it is noted here while the cast is still
        // queued.
        lastTryUseAbilityId = instance->AbilityID();
        instance->FullCD();
    }
    Send(E::ATUO_TARGET);
}

// "autoReturn": go back.

void EntourageAutoFightFSM::EnterAutoReturnState(fsm::State*, fsm::State*, const fsm::Event&) {
    curEventType = E::ATUO_RETURN;
}

void EntourageAutoFightFSM::UpdateAutoReturnState(fsm::State*) {
    if (!thisPlayer) return;
    // This count asks for finished animations and the one at the end of the step does not. The
    // walk back needs the first to be 0, while a single enemy in the second is enough to look for
    // a target.
    const int settled = EnemyCount(true);
    if (settled <= 0) {
        engine::Vector3 formation;
        // The way back always follows the main-line destination; none is known outside the main line, so there the
        // mercenary stays where the fight left it rather than walking to the origin.
        if (FormationPoint(true, formation) && commandMng && !commandMng->HasCommand() &&
            DistanceSqr(thisPlayer->GetTransform().Position(), formation) >= 1) {
            commandMng->CancelCommands();
            // This walk has no callback; the enemy test below runs at every step, during the walk
            // as well.
            auto move = std::make_shared<Command_MoveTo>();
            move->destPos = formation;
            move->maxDistance = kArrival;
            commandMng->PushCommand(std::move(move));
        }
    }
    if (EnemyCount(false) >= 1) Send(E::ATUO_TARGET);
}

// Event handlers.

void EntourageAutoFightFSM::OnDesPointUpdate() {
    // "awake" works out the formation point anew once its queue is empty, so it picks up the new
    // destination by itself.
    if (curEventType == E::AWAKE) return;
    if (thisPlayer) thisPlayer->CancelAbility();
    // The queue is emptied before the event is sent, because "awake" would otherwise wait for the
    // old commands before it walks.
    if (commandMng) commandMng->CancelCommands();
    // The fight was broken off, not finished, so "autotarget" must not take it for one that has
    // just ended.
    isEnterFight = false;
    Send(E::AWAKE);
}

void EntourageAutoFightFSM::OnC2SAbility(const std::shared_ptr<AbilityInstance>& ability) {
    if (!ability) return;
    const Ref<SmartActor>& user = ability->UserActor();
    // Every mercenary hears of the whole squad's casts but waits only on its own: squad members may share their normal
    // attack, and waiting on another's would let this machine's next step end that try before the server answered it.
    if (!user || !actorInfo || user->id() != actorInfo->ServerInstanceID()) return;
    // Only the ability that "autoFight" used last is recorded. The time is taken here and not at
    // the try, so the time spent queued does not count towards kConfirmWait.
    if (ability->AbilityID() == lastTryUseAbilityId) {
        lastNormalAbilityUseTime = engine::Time::Real();
        lastNormalAbilityInstance = ability;
    }
    const Ref<CameraMng>& camera = GameCenter::cameraMng;
    if (!camera || !camera->curTarget) return;
    // The camera follows along only if its target's object has the same name as the caster's, the
    // ability is a fast move, and no switch has happened since the last pick.
    if (camera->curTarget->Owner().Name() != user->Owner().Name() || !ability->IsFastMove() || !IsCan) return;
    IsCan = false;
    camera->UseFastMoveSkillCameraUpdate();
}

void EntourageAutoFightFSM::ClearCurHeroSkillList() {
    for (const auto& ability : entourageDefaultAbilityList) ability->ResetCD();
    // The normal attack is kept outside the list and has to be reset separately.
    if (entourageNormalAbility) entourageNormalAbility->ResetCD();
}
