#pragma once

#include <memory>
#include <vector>

#include "world/main_player/main_player_anchor.h"

namespace fsm {
class Event;
class State;
}  // namespace fsm

/// The main player in a main-line battle (`MAIN` scenes): a point without a model that walks the stage's route from
/// destination to destination while the mercenaries fight. The server drives it through the main-line mode (a new
/// destination walks, a reset jumps to a fly point, the end of a stage shows the result); its own machine decides from
/// the mercenaries and the targets left when to stand and fight, walk, wait for the server, or report.
class MainBattlePlayer : public MainPlayerAnchor {
public:
    enum class EventType { AI_NORMAL = 1001, AI_MOVING, AI_FLYPOINT, AI_WAIT, AI_RESULT };

    /// Builds, places and registers "MainPlayerBattleCamer[id]".
    static engine::Ref<MainBattlePlayer> CreateDummy(const std::shared_ptr<MainPlayerInfo>& info);
    void InitFSM() { Init(); }

    // Each records its event and sends it, unless the record already holds it.
    void GoNormal();
    void GoMoving();
    void GoFlyPoint();
    void GoWait();
    /// Also takes the result's position.
    void GoResult();
    /// The event last asked for, not the machine's state.
    EventType CurFSMState() const { return curFSMState; }

    /// The record's server position at `pos`, at the current height.
    void RefreshMainBatterPlayerPos(engine::Vector3 pos);
    /// Toward the next route point; past the last, the scene's end point.
    engine::Vector3 GetInitDir() const override;
    /// The arrival at the destination.
    void OnArrived();
    void OnSceneStateChange(bool succeed);

    void Init() override;
    void Regist() override;
    void UnRegist() override;
    void MoveTo(const std::vector<engine::Vector3>& path, float rotY, bool faceWhenStop) override;
    using MainPlayerAnchor::MoveTo;

    /// The last time at which the normal state saw targets, or the mercenaries not ready.
    float time = 0;
    /// The arrival of the current walk is still to be handled.
    bool isFirst = false;
    /// The wait state counts the result delay from here.
    float timeResultCount = 0;

protected:
    void OnCreate() override;
    void InitStateMachine() override;

    virtual void EnterNormalState(fsm::State* from, fsm::State* to, const fsm::Event& event);
    virtual void UpdateNormalState(fsm::State* state);
    virtual void EnterAiMovingState(fsm::State* from, fsm::State* to, const fsm::Event& event);
    virtual void UpdateAiMovingState(fsm::State* state);
    virtual void EnterAiFlyPointState(fsm::State* from, fsm::State* to, const fsm::Event& event);
    virtual void EnterAiWaitState(fsm::State* from, fsm::State* to, const fsm::Event& event);
    virtual void UpdateAiWaitState(fsm::State* state);
    virtual void EnterAiResultState(fsm::State* from, fsm::State* to, const fsm::Event& event);

private:
    void Go(EventType event);

    EventType curFSMState = EventType::AI_NORMAL;
};
