#pragma once

#include "game/stage/game_stage.h"

/// The stage of the login screens. It clears what is left of the last play, loads the scene "LoginStage", and then
/// waits while the scripts and the server decide what follows.
class LoginStage : public GameStage {
public:
    enum class EventType { AWAKE = 1001, WAIT_SERVER_LIST = 1002 };

protected:
    void InitStateMachine() override;

    virtual void EnterAwakeState(fsm::State* from, fsm::State* to, const fsm::Event& event);
    virtual void UpdateAwakeState(fsm::State* state);
    virtual void EnterWaitForServerListState(fsm::State* from, fsm::State* to, const fsm::Event& event);
};
