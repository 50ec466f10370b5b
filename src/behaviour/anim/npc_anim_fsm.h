#pragma once

#include <string>

#include "behaviour/anim/smart_actor_anim_fsm.h"

/// The animation machine of non-player characters, which cower and beckon. It runs its machine in the frame's updates
/// as well as after them.
class NPCAnimFSM : public SmartActorAnimFSM {
public:
    /// Records which of the clips the model has, and takes the idle and move clips from them.
    void SetAnimationName(const std::string& _idleName, const std::string& _runName, const std::string& _beckonName,
                          const std::string& _cowerName, const std::string& _randomIdleName,
                          const std::string& _walkName);
    /// Not while moving.
    void Cower();
    void BeckOn();
    EventType curStatus() const { return curStatus_; }

    std::string curBeckonName = "Beckon";
    std::string curCowerName = "Cower";
    std::string curRandomIdleName = "RandomIdle";
    bool hasCower = false;
    bool hasBeckon = false;
    bool hasWalk = false;
    bool hasRun = false;
    bool hasIdle = false;

    fsm::State* cower = nullptr;
    fsm::State* beckon = nullptr;

protected:
    void InitStateMachine() override;

private:
    void OnUpdate() override;
    void EnterCowerState(fsm::State* from, fsm::State* to, const fsm::Event& event);
    void EnterBeckonState(fsm::State* from, fsm::State* to, const fsm::Event& event);
    /// Both states end after their clip's length.
    void UpdateGestureState(fsm::State* curState);

    EventType curStatus_ = EventType::Idle;
};

/// The machine of a usable item: a small machine of its own in place of the fighting actor's, whose operations then
/// have no effect.
class ItemAnimFSM : public SmartActorAnimFSM {
public:
    fsm::State* actioning = nullptr;
    fsm::State* actioned = nullptr;

protected:
    void InitStateMachine() override;
    void EnterIdleState(fsm::State* from, fsm::State* to, const fsm::Event& event) override;
    void UpdateIdleState(fsm::State*) override {}
};
