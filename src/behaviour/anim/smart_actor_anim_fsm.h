#pragma once

#include <memory>
#include <string>
#include <vector>

#include "behaviour/anim/actor_anim_fsm.h"
#include "config/enums.h"
#include "engine/animation/animation_clip.h"
#include "engine/core/callback.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

class AbilityInstance;
class ActorMoveFSM;
class FXCtrl;
class HeadTextCtrl;

/// The animation machine of every fighting actor: players, monsters, mercenaries, pets and the login models. To the
/// three basic states it adds the combat switch, mounts, lasting animations, knock-downs, knock-flies, death and the
/// three phases of a skill, with every transition between them.
///
/// It never moves the actor: it plays clips, keeps the casting and timing flags that the actor and the commands read,
/// and tells the owner when a death has played.
class SmartActorAnimFSM : public ActorAnimFSM {
public:
    using ActorAnimFSM::Stop;
    using EventType = ActorAnimFSM::EventType;

    EventType CurEventType() const { return curEventType; }
    void CurEventType(EventType value) { curEventType = value; }
    bool IsCasting() const { return isCasting; }
    bool IsMoving() const { return isMoving; }
    /// While the last accepted rigidity lasts.
    bool IsRigiditing() const;
    /// While a timed lasting animation runs, else while the last normal attack protects.
    bool IsProtecting() const;

    /// Accepted only when longer than what is left of the current rigidity.
    void BeRigidity(float _time);
    /// Registers the random idle clip on layer 0 as a loop, and makes it the one in use.
    void SetRandIdleAnimationName(const std::string& _name, const engine::Ref<engine::AnimationClip>& _animClip,
                                  bool _replace);
    void SetDurativeAnimationName(const std::string& _name, const engine::Ref<engine::AnimationClip>& _animClip,
                                  bool _replace);
    /// Plays a lasting clip for `_time` seconds; a clip played once is stretched over that time. A non-positive time,
    /// an empty name or a missing clip starts nothing.
    void Durative(const std::string& _animName, float _time, engine::WrapMode _mode);
    void StopDurative();
    /// Switches the idle and move clips to the combat or the normal ones.
    void SetInCombat(bool _inCombat);
    void GoState(EventType _type);
    /// Not while moving.
    void RandIdle();
    /// Loop the idle or move clip at once, without a fade.
    void IdleImmediate();
    void MoveImmediate();
    /// Shows the idle clip's last pose at once.
    void StaticIdleImmediate();
    /// 0 for a clip that the model lacks.
    float GetAnimLength(const std::string& _animName);
    void StopAnim();
    void Stop() override;
    /// Back to "idle" without the exit handlers of the states left, except that a skill's phase is left as its exit
    /// leaves it.
    void ReStart();
    /// Only once for each death; `_already` changes nothing.
    void Dead(bool _already);
    /// Removes the skill's effects and clears the casting flag.
    void DisPlayClear();

    /// Shows a skill from its prepare phase on; the timing fields change even when the current state drops the cast,
    /// and a dropped cast launches its projectile at the next update, so that its hits still show.
    virtual void Cast(const std::shared_ptr<AbilityInstance>& _animInfo);
    /// Ends a skill or a hit: to "move" when the owner moves, else to "idle". Nothing in the ending phase.
    virtual void StopCast();

    // Hits.
    /// `_moveTime` is the movement machine's.
    void BeKickDown(float _moveTime, float _rigidityTime);
    /// Shows the fly-up clip only.
    void BeKickFly(float _moveTime, float _rigidityTime);
    /// A light hit blended in on layer 3 over the current animation.
    void BeHit(float _time, float _weight, const std::string& _animName);

    /// The kind of the owner; the dead state treats monsters apart.
    ObjectType smartObjType = ObjectType::Unknown;
    EventType curEventType = EventType::Idle;
    bool isCasting = false;
    bool isMoving = false;
    std::string curDurativeName;
    /// 0 or less means open-ended.
    float durativeTime = -1;
    float durativeStartTime = 0;
    /// Of the last cast or the last accepted rigidity.
    float castTime = 0;
    float rigidityTime = 0;
    float normalCastTime = 0;
    float normalAttakProtectTime = 0;
    engine::Ref<FXCtrl> fxCtrlRef;
    engine::Ref<HeadTextCtrl> headTextCtrlRef;
    engine::Ref<ActorMoveFSM> moveFSMRef;

    fsm::State* switchCombat = nullptr;
    fsm::State* mountMove = nullptr;
    fsm::State* mountIdle = nullptr;
    fsm::State* injury = nullptr;
    fsm::State* injuryFinish = nullptr;
    fsm::State* dead = nullptr;
    fsm::State* durative = nullptr;
    fsm::State* stopDurative = nullptr;
    fsm::State* abilityPrepare = nullptr;
    fsm::State* abilityProcess = nullptr;
    fsm::State* abilityEnding = nullptr;
    fsm::State* injuryFlyPrepare = nullptr;
    fsm::State* injuryFlyProcess = nullptr;
    fsm::State* injuryFlyEnding = nullptr;

    std::string curRandIdleName = "waiting";
    bool hasRamdomIdle = false;
    /// Of the random idle clip; of the cower and beckon clips in the NPC machine.
    float duration = 0;
    /// In "idle", when the next random idle is due; elsewhere the entry time.
    float timer = 0;
    float randomLimit = 48;

    // Knock-down and knock-fly.
    /// Of the last knock-down or knock-fly; never reset.
    float kickrigidityTime = 0;
    float injuryTimer = 0;
    float injuryDuration = 0;
    bool hasInitInjured = false;
    engine::Ref<engine::ClipState> downState;
    engine::Ref<engine::ClipState> upState;
    float injuryDownTime = 0;
    float injuryUpTime = 0;
    float injuryTotalLength = 0;
    bool hasInitInjuredFly = false;
    engine::Ref<engine::ClipState> flyUpState;
    engine::Ref<engine::ClipState> flyProcessState;
    engine::Ref<engine::ClipState> flyDownState;
    float injuryFlyUpTime = 0;
    float injuryFlyProcessTime = 0;
    float injuryFlyDownTime = 0;
    float injuryFlyTotalLength = 0;
    float injuryFlyUpDuration = 0;
    float injuryFlyProcessDuration = 0;
    float injuryFlyDonwDuration = 0;

    // Death.
    float deadTimer = 0;
    bool hasDeadEnd = false;
    /// Set by the owner; called one second into a death.
    engine::Action OnDeadEnd;

    // The skill on show.
    /// Kept after the skill ends; the ability system owns it too.
    std::shared_ptr<AbilityInstance> curCastAbility;
    /// Of the current phase, in seconds.
    float abilityDutation = 0;
    int processIndex = 0;
    /// Where an invincible chop shows the model; zero means nowhere.
    engine::Vector3 curTarPos;
    engine::Quaternion curQuaternion = engine::Quaternion::identity;
    float startProgressTime = 0;
    float enterEndingTime = 0;

protected:
    void InitStateMachine() override;
    /// Also launches the projectiles of the casts that the update dropped.
    void OnLateUpdate() override;

    void EnterIdleState(fsm::State* from, fsm::State* to, const fsm::Event& event) override;
    void UpdateIdleState(fsm::State* curState) override;
    void ExitIdleState(fsm::State*, fsm::State*, const fsm::Event&) override {}
    void EnterRandIdleState(fsm::State* from, fsm::State* to, const fsm::Event& event) override;
    void UpdateRondomState(fsm::State* curState) override;
    void EnterMoveState(fsm::State* from, fsm::State* to, const fsm::Event& event) override;
    void ExitMoveState(fsm::State* from, fsm::State* to, const fsm::Event& event) override;

    virtual void EnterSwitchCombatState(fsm::State* from, fsm::State* to, const fsm::Event& event);
    virtual void UpdateSwitchCombatState(fsm::State*) {}
    virtual void EnterMountMoveState(fsm::State* from, fsm::State* to, const fsm::Event& event);
    virtual void ExitMountMoveState(fsm::State* from, fsm::State* to, const fsm::Event& event);
    virtual void EnterMountIdleState(fsm::State* from, fsm::State* to, const fsm::Event& event);
    virtual void ExitMountIdleState(fsm::State*, fsm::State*, const fsm::Event&) {}
    virtual void EnterDurativeState(fsm::State* from, fsm::State* to, const fsm::Event& event);
    virtual void UpdateDurativeState(fsm::State* curState);
    virtual void ExitDurativeState(fsm::State* from, fsm::State* to, const fsm::Event& event);
    virtual void EnterStopDurativeState(fsm::State* from, fsm::State* to, const fsm::Event& event);
    virtual void ExitStopDurativeState(fsm::State*, fsm::State*, const fsm::Event&) {}

    // The hit and death states.
    virtual void EnterInjuryState(fsm::State* from, fsm::State* to, const fsm::Event& event);
    virtual void UpdateInjuryState(fsm::State* curState);
    virtual void ExitInjuryState(fsm::State* from, fsm::State* to, const fsm::Event& event);
    virtual void EnterInjuryFinishState(fsm::State* from, fsm::State* to, const fsm::Event& event);
    virtual void UpdateInjuryFinishState(fsm::State* curState);
    virtual void ExitInjuryFinishState(fsm::State*, fsm::State*, const fsm::Event&) {}
    virtual void EnterDeadState(fsm::State* from, fsm::State* to, const fsm::Event& event);
    virtual void UpdateDeadState(fsm::State* curState);
    virtual void ExitDeadState(fsm::State*, fsm::State*, const fsm::Event&) {}
    virtual void EnterInjuryFlyPrepareState(fsm::State* from, fsm::State* to, const fsm::Event& event);
    virtual void UpdateInjuryFlyPrepareState(fsm::State* curState);
    virtual void ExitInjuryFlyPrepareState(fsm::State*, fsm::State*, const fsm::Event&) {}
    virtual void EnterInjuryFlyProcessState(fsm::State* from, fsm::State* to, const fsm::Event& event);
    virtual void UpdateInjuryFlyProcessState(fsm::State* curState);
    virtual void ExitInjuryFlyProcessState(fsm::State*, fsm::State*, const fsm::Event&) {}
    virtual void EnterInjuryFlyEndingState(fsm::State* from, fsm::State* to, const fsm::Event& event);
    virtual void UpdateInjuryFlyEndingState(fsm::State* curState);
    virtual void ExitInjuryFlyEndingState(fsm::State*, fsm::State*, const fsm::Event&) {}

    // The skill phases.
    virtual void EnterAbilityPrepareState(fsm::State* from, fsm::State* to, const fsm::Event& event);
    virtual void UpdateAbilityPrepareState(fsm::State* curState);
    virtual void ExitAbilityPrepareState(fsm::State* from, fsm::State* to, const fsm::Event& event);
    virtual void EnterAbilityProcessState(fsm::State* from, fsm::State* to, const fsm::Event& event);
    virtual void UpdateAbilityProcessState(fsm::State* curState);
    virtual void ExitAbilityProcessState(fsm::State* from, fsm::State* to, const fsm::Event& event);
    virtual void EnterAbilityEndingState(fsm::State* from, fsm::State* to, const fsm::Event& event);
    virtual void UpdateAbilityEndingState(fsm::State* curState);
    virtual void ExitAbilityEndingState(fsm::State* from, fsm::State* to, const fsm::Event& event);

    /// Plays a clip once, fitted to `seconds` (speed 1 for 0), and answers that speed; 1 when the model lacks it.
    float PlayFitted(const std::string& clipName, float seconds);
    /// Starts an effect of a phase on the model through the owner's effect controller.
    void StartPhaseEffect(const std::string& effectName, float seconds, float speed);
    /// A phase of a skill: its clip fitted to its time, and its effect at the clip's speed (1 without the clip).
    void PlayPhase(const std::string& clipName, float seconds, const std::string& effectName);
    /// Move when the owner's movement machine moves, else Idle.
    void SendMoveOrIdle();
    /// Whether the owner's movement machine is moving; false without one.
    bool OwnerMoves() const;
    /// Whether a state is among its parent's current states.
    bool IsCurrent(const fsm::State* state) const;
    /// Cuts a running blend-to-stop task short.
    void CancelBlendToStop();

private:
    /// For a monster's death: whether it is the last hostile one of a scene whose settlement is still closed.
    bool MonsterDeathOpensSettlement() const;
    /// Starts the process phase at `processIndex`. The first, on entry, logs a missing clip, keeps its index for a
    /// replay, lowers an invincible chop and hides the head text; the later ones do none of that.
    void StartProcessPhase(bool first);
    /// Hands the skill's projectile to the scene.
    static void LaunchProjectile(const std::shared_ptr<AbilityInstance>& ability);
    void PlaceInvincibleChop(bool first);
    void ShowHeadText(bool show);
    /// Creates the fourteen states under "basicState" and binds their handlers.
    void AddStates();

    /// The skill with which "abilityProcess" was entered: its projectile leaves when the state is left, also when a
    /// new cast has replaced `curCastAbility` meanwhile.
    std::shared_ptr<AbilityInstance> processAbility;
    /// The same for "abilityPrepare", which a later cast does not re-enter.
    std::shared_ptr<AbilityInstance> prepareAbility;
    /// The skill of the phase that led to "abilityEnding".
    std::shared_ptr<AbilityInstance> endingAbility;
    /// Casts whose events wait for the machine's next update, and those that the running update handles.
    std::vector<std::shared_ptr<AbilityInstance>> castsSent;
    std::vector<std::shared_ptr<AbilityInstance>> castsInUpdate;
    /// Launches the projectile of each cast of the update that no state took up, unless its skill is on show.
    void LaunchDroppedCasts();
    /// Runs the exit handler of the skill phase that is current, if any.
    void LeaveAbilityStates();
    /// Set by a refreshed lasting animation: the stop sent before it is dropped at the machine's next update.
    bool stopDurativeRefused = false;
};
