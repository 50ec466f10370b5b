#pragma once

#include <string>
#include <vector>

#include "engine/core/routine.h"
#include "foundation/fsm/fsm_base.h"

namespace engine {
class AnimationClip;
class ClipPlayer;
class ClipState;
}  // namespace engine

/// Plays an animated object's clips through a machine of states; the base of every actor's animation machine. It owns
/// what all kinds share: the default clip names, registering clips with the layer and wrap mode of their kind, the
/// three basic states, running the machine after the frame's updates, pausing all clips, and the blend-to-stop tasks.
///
/// The derived machines add their states and every transition, and override the state handlers. The owner sets up the
/// clip names, starts the machine and sends the movement events.
class ActorAnimFSM : public FSMBase {
public:
    /// The events of every actor animation machine.
    enum class EventType {
        Idle = 1001,
        RndIdle = 1002,
        Move = 1003,
        StopMoving = 1004,
        SwitchToCombat = 1005,
        Injury = 1006,
        InjuryFinish = 1007,
        InjuryFlyPrepare = 1008,
        InjuryFlyProcess = 1009,
        InjuryFlyEnd = 1010,
        Dead = 1011,
        Durative = 1012,
        StopDurative = 1013,
        Create = 1014,
        Cower = 1015,
        Beckon = 1016,
        SelectedEnd = 1017,
        AbilityPrepare = 1018,
        AbilityProcess = 1019,
        AbilityEnding = 1020,
        CampRest = 1021,
        Movie = 1022,
    };

    /// A clip state frozen by Pause, with the speed to give back.
    class PausedAnimState {
    public:
        explicit PausedAnimState(engine::Ref<engine::ClipState> state);

        /// Both do nothing once the state is gone.
        void Pause();
        void Resume();

        engine::Ref<engine::ClipState> animState;
        float resumeSpeed = 1;
    };

    struct BlendToStopParams {
        std::string name;
        std::string cloneName;
        float fadeLength = 0;
    };

    /// The name under which the blend-to-stop task runs, so that a derived machine can cut it short.
    static constexpr const char* kBlendToStopRoutine = "BlendToStop_CO";

    static void Describe(engine::Fields<ActorAnimFSM>& fields);

    // Set-up. Each registration finds the named state or adds the clip under that name (see GetAnimationState), gives
    // it the layer and wrap mode of its kind, and answers the state, or none.
    void SetupIdleAndMoveAnimationName(const std::string& idleName, const std::string& moveName);
    /// Also makes the name current, even when no state results.
    engine::Ref<engine::ClipState> SetupIdleAnimation(const std::string& name,
                                                      const engine::Ref<engine::AnimationClip>& clip, bool replace);
    engine::Ref<engine::ClipState> SetupMoveAnimation(const std::string& name,
                                                      const engine::Ref<engine::AnimationClip>& clip, bool replace);
    /// Stores the combat idle name; the idle name in use follows `isInCombat`.
    engine::Ref<engine::ClipState> SetupCombatAnimationName(const std::string& name,
                                                            const engine::Ref<engine::AnimationClip>& clip,
                                                            bool replace);
    /// The two knock-down clips take the name only when a state results.
    engine::Ref<engine::ClipState> SetupInjuryAnimation(const std::string& name,
                                                        const engine::Ref<engine::AnimationClip>& clip, bool replace);
    engine::Ref<engine::ClipState> SetupInjuryUpAnimation(const std::string& name,
                                                          const engine::Ref<engine::AnimationClip>& clip, bool replace);
    engine::Ref<engine::ClipState> SetupAbilityAnimation(const std::string& name,
                                                         const engine::Ref<engine::AnimationClip>& clip, bool replace);
    /// Mixed from `upperBody` down; never replaces.
    engine::Ref<engine::ClipState> SetupInjuryLiteAnimation(const std::string& name,
                                                            const engine::Ref<engine::AnimationClip>& clip);
    engine::Ref<engine::ClipState> SetupDeathAnimation(const std::string& name,
                                                       const engine::Ref<engine::AnimationClip>& clip, bool replace);
    /// Without `replace` an existing state wins and no clip means no new state. With it, another clip under the name is
    /// removed first, and destroyed when this component made it.
    engine::Ref<engine::ClipState> GetAnimationState(const std::string& name,
                                                     const engine::Ref<engine::AnimationClip>& clip, bool replace);
    /// Does nothing before the machine exists.
    void StartStateMachine();

    // Events; they take effect at the machine's next run.
    void Idle();
    virtual void Move();
    void StopMoving();
    /// Nothing in the base.
    void Movie() {}

    // Playback.
    /// The speed of the move state in use, when there is one.
    void SetMoveSpeed(float speed);
    engine::Ref<engine::ClipState> CurrentMoveAnimationState() const;
    /// Cross-fades to the idle clip over 0.2 s.
    void ReEnable();
    /// Stops this component's tasks and delayed calls, all clips, and the machine.
    virtual void Stop();
    /// Stops every state on one animation layer.
    void Stop(int layer);
    /// Freezes the clips that play now; twice in a row is ignored.
    void Pause();
    /// Gives each frozen clip its own speed back; without a pause it is ignored.
    void Resume();
    void BlendToStop(const std::string& name, float fadeLength);
    /// Blends `cloneName` toward weight 0.5 over `fadeLength`, then stops `name`.
    void BlendToStop(const std::string& name, const std::string& cloneName, float fadeLength);
    /// Fades a whole layer out and then stops its clips; the caller starts the task.
    engine::Routine BlendToStopLayer_CO(int layer, float fadeLength);

    /// The bone below which the light-injury clip is mixed; set on the template.
    engine::Ref<engine::Transform> upperBody;
    bool paused = false;
    std::vector<PausedAnimState> pausedAnimStates;
    std::string curIdleName = "idle1";
    std::string normalIdleName = "idle1";
    std::string combatIdleName = "idle1";
    std::string curMoveName = "move1";
    std::string normalMoveName = "move1";
    std::string combatMoveName = "move1";
    std::string injuredDonwName = "kickdown";
    std::string injuredUpName = "getup";
    std::string injuredFlyDonwName = "kickfly_03";
    std::string injuredFlyProcessName = "kickfly_02";
    std::string injuredFlyUpName = "strike_fly";
    bool isInCombat = false;
    std::string actioningAnim = "use";
    std::string actionedAnim = "used";
    /// The state that the running blend-to-stop task will stop; empty when none runs.
    std::string curBlendingToStopName;
    /// The object's clip player, found when the component is created.
    engine::Ref<engine::ClipPlayer> anim;
    /// Clip copies that registration made; this component destroys them.
    std::vector<engine::Ref<engine::AnimationClip>> unloadAnimationClips;
    fsm::State* basicState = nullptr;
    fsm::State* idle = nullptr;
    fsm::State* randIdle = nullptr;
    fsm::State* move = nullptr;

protected:
    void OnCreate() override;
    void OnDestroy() override;
    /// Parallel machine; "basicState" with "idle" (initial), "randIdle" and "move", and no transitions.
    void InitStateMachine() override;

    // The state handlers; empty here. They are bound through these virtual operations, so overrides run.
    virtual void EnterIdleState(fsm::State*, fsm::State*, const fsm::Event&) {}
    virtual void UpdateIdleState(fsm::State*) {}
    virtual void ExitIdleState(fsm::State*, fsm::State*, const fsm::Event&) {}
    virtual void EnterRandIdleState(fsm::State*, fsm::State*, const fsm::Event&) {}
    virtual void UpdateRondomState(fsm::State*) {}
    virtual void EnterMoveState(fsm::State*, fsm::State*, const fsm::Event&) {}
    virtual void ExitMoveState(fsm::State*, fsm::State*, const fsm::Event&) {}

    /// The speed that fits a clip of `length` seconds into `seconds`; `whenUnfit` for a duration that is not above 0.
    static float FitToDuration(float length, float seconds, float whenUnfit);
    /// Sends an event of this machine's own numbering.
    void Send(EventType type);
    /// The name of the model's root object, for the error messages of the states.
    std::string ModelName() const;

    /// Runs the machine after the frame's updates.
    void OnLateUpdate() override;

private:
    engine::Routine BlendToStop_CO(BlendToStopParams params);
};
