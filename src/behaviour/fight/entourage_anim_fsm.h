#pragma once

#include <random>
#include <string>

#include "behaviour/anim/smart_actor_anim_fsm.h"

/// The animation machine of a mercenary's model: the fighting actor's, with a camp rest. Resting, the mercenary loops
/// its rest clip and now and then plays a show after a random wait; all mercenaries share a count of running shows,
/// and one starts only while that count is below its limit.
class EntourageAnimFSM : public SmartActorAnimFSM {
public:
    /// Stores the three clip names and sets their layer and wrap modes: the rest loops, the show and entry play once.
    void SetRestAnimationName(const std::string& rest, const std::string& show, const std::string& enter,
                              const engine::Ref<engine::AnimationClip>& clip, bool replace);
    /// Takes effect only from "idle".
    void StartCampRest();
    /// Frees the shared count when a show is playing.
    void UnRegister();
    /// Never below 0.
    static void SubCount();

    /// Declared for the content; nothing uses them.
    std::string startFightName;
    float startFightDuration = 0;
    std::string restName;
    std::string showName;
    std::string enterName;
    /// The wait before the next show; 0 means none chosen.
    float intervalTime = 0;
    float curRestTime = 0;

    static inline int MaxRestShowCount = 1;
    static inline int curRestShowCount = 0;

    fsm::State* CampRest = nullptr;

protected:
    void InitStateMachine() override;

    virtual void EnterCampRestState(fsm::State* from, fsm::State* to, const fsm::Event& event);
    virtual void UpdateCampRestState(fsm::State* state);
    virtual void ExitCampRestState(fsm::State* from, fsm::State* to, const fsm::Event& event);

private:
    std::mt19937 rd{std::random_device{}()};
};
