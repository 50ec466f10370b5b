#pragma once

#include <string>

#include "behaviour/anim/actor_anim_fsm.h"

/// The animation machine of scene items that appear and disappear. It numbers its events in its own way and starts
/// itself when it is created.
class SceneItemAnimFSM : public ActorAnimFSM {
public:
    /// Not the numbers of ActorAnimFSM::EventType: 1001 here is Normal.
    enum class EventType { Normal = 1001, Appear = 1002, Disappear = 1003, Idle = 1004 };

    /// Starts the machine when it is stopped, and plays the death clip; only from "normal".
    void Dead();
    /// Sends this machine's Idle 1004; ActorAnimFSM::Idle sends 1001, which this machine takes nowhere.
    void Idle();
    /// A time of 0 or less shows the clip's last frame at once.
    void SetDeadAnim(const std::string& _animName, float _time);

    std::string deadAnimName;
    float deadAnimTime = 0;

    fsm::State* normal = nullptr;
    fsm::State* appear = nullptr;
    fsm::State* disappear = nullptr;

protected:
    void OnCreate() override;
    void InitStateMachine() override;
    void EnterIdleState(fsm::State* from, fsm::State* to, const fsm::Event& event) override;
    void UpdateIdleState(fsm::State*) override {}
    void ExitIdleState(fsm::State*, fsm::State*, const fsm::Event&) override {}

private:
    /// Finds the clip player again when there is none yet.
    void FindPlayer();
    void EnterNormalState(fsm::State* from, fsm::State* to, const fsm::Event& event);
    void EnterAppearState(fsm::State* from, fsm::State* to, const fsm::Event& event);
    void EnterDisappearState(fsm::State* from, fsm::State* to, const fsm::Event& event);
};
