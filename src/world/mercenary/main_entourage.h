#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/callback.h"
#include "world/mercenary/entourage_base.h"

class AbilityMng;
class CommandMng;
class EntourageAnimFSM;
class EntourageAutoFightFSM;

/// One of the player's own mercenaries in a battle: it stands beside the main player, walks to its formation point,
/// picks and casts its abilities by itself (`EntourageAutoFightFSM`), reports its moves (`MainEntourageMoveFSM`) and
/// tells the stage modes when it has arrived or when the whole squad has died. Its own machine has two states:
/// "normal", standing still, and "aiFight", in which the automatic fight runs.
///
/// The playable stage makes one per fighting mercenary and keeps it in `GameCenter::curMainEntourageDic`.
class MainEntourage : public EntourageBase {
public:
    enum class EventType { NORMAL = 1001, AI_FIGHT_CTRL = 1002 };
    using Created = engine::Callback<void(const engine::Ref<MainEntourage>&)>;

    /// The placeholder "Dummy MPC[id]" at its formation point, with its reporting move machine; not registered.
    static engine::Ref<MainEntourage> CreateDummy(const std::shared_ptr<EntourageInfo>& info);

    /// Loads the model of a placeholder.
    void StartAsyncCreate(Created callback);
    /// Sends the camp-rest event, and outside the single-boss scene starts the fight, whatever `show` is.
    void Show(bool show) override;
    void GoFight();
    /// Ends a skill performance, then back to "normal".
    void GoNormal();
    /// Back to the formation point: at the camp fire during a single-boss rest, else beside the main player.
    void InitPos();
    /// Cancels what runs, queues a trace when the target is out of reach, then the cast. False when refused.
    bool TryUseAbility(const std::shared_ptr<AbilityInstance>& ability, bool noTarget);
    void UseAbility(const std::shared_ptr<AbilityInstance>& instance) override;
    /// The arrival at the formation point: faces the monsters and counts towards the stage mode's report.
    void StopMoveEnd();
    /// Starts or ends a skill performance: the darkened, slowed view and the "CGPlayer" layer for 0.8 s of real time.
    void isEnterPerform(bool perform);
    /// Says one of its idle-talk lines in a bubble.
    void CampIdleTalk();
    /// Resets the automatic fight's abilities; the stage calls it when it unregisters everything.
    void UnLockRef();
    void MoveTo(const std::vector<engine::Vector3>& path, float rotY, bool faceWhenStop) override;
    using EntourageBase::MoveTo;

    // Event handlers.
    void OnDeadEnd() override;
    void OnDesPointUpdate();
    void OnSceneStateChange(bool succeeded);
    void OnStartAI(bool awake);
    void StarUpdate();
    void CombineSuceess();
    void OnUpdateRenderQuality(RendererQuality quality);

    void Init() override;
    void Regist() override;
    void UnRegist() override;
    void InitAnimation() override;

    /// The animation machine as a mercenary's, or null.
    EntourageAnimFSM* entourageAnimFSM() const;
    CommandMng* GetCommandMng() const { return commandMng.get(); }
    EventType CurFSMState() const { return curFSMState; }

    std::shared_ptr<AbilityMng> abilityMng;
    std::unique_ptr<CommandMng> commandMng;
    engine::Ref<EntourageAutoFightFSM> aiFithtFSM;
    bool enterShowTime = false;
    float curShowTime = 0;
    float ShowSkillTime = 0.8f;

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void InitStateMachine() override;

    virtual void EnterNormalState(fsm::State* from, fsm::State* to, const fsm::Event& event);
    virtual void ExitNormalState(fsm::State* from, fsm::State* to, const fsm::Event& event);
    virtual void UpdateNormalState(fsm::State* state);
    virtual void EnterAiFightState(fsm::State* from, fsm::State* to, const fsm::Event& event);
    virtual void ExitAiFightState(fsm::State* from, fsm::State* to, const fsm::Event& event);
    virtual void UpdateAiFightState(fsm::State* state);

private:
    void OnModelLoaded(const std::shared_ptr<AssetMng::AssetResRef>& loaded, const Created& callback);
    void SendOwn(EventType event);
    void RegistDesPoint(bool regist);

    EventType curFSMState = EventType::NORMAL;
    /// Whether the destination subscription went to the main-line manager, so it is removed from the same one.
    bool desPointOnMainLine = false;
};
