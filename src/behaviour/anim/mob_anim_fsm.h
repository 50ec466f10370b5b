#pragma once

#include <string>

#include "behaviour/anim/smart_actor_anim_fsm.h"

/// The animation machine of monsters. A second region beside "basicState" holds the frozen "movie" mode, current from
/// the start, and the spawn clip "create", which is entered from and left to the first region.
class MobAnimFSM : public SmartActorAnimFSM {
public:
    /// Registers the spawn clip on layer 0, played once.
    void SetCreateAnimationName(const std::string& _name, const engine::Ref<engine::AnimationClip>& _animClip,
                                bool _replace);
    /// Not while moving, nor once the spawn has begun.
    void Creating();
    void CreateDuration(float value) { createDuration = value; }

    std::string createAnimName = "create";
    float createTimer = 0;
    float createDuration = 0;

    fsm::State* movieRegion = nullptr;
    fsm::State* movie = nullptr;
    fsm::State* create = nullptr;

protected:
    void InitStateMachine() override;

private:
    void EnterMovieState(fsm::State* from, fsm::State* to, const fsm::Event& event);
    void EnterCreateState(fsm::State* from, fsm::State* to, const fsm::Event& event);
    void UpdateCreateState(fsm::State* curState);
    void ExitCreateState(fsm::State*, fsm::State*, const fsm::Event&) {}
};
