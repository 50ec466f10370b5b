#pragma once

#include "engine/core/behaviour.h"

namespace engine {

struct detail::RunningRoutine {
    Routine routine;
    /// Null once the routine has ended or was stopped.
    Behaviour* owner;
    std::string name;
    bool executing = false;
};

/// Gives behaviours their hooks, routines and timed calls in the course of a frame. Only the core calls it.
class Scheduler {
public:
    static Scheduler& Get();

    /// Runs a hook and logs what it throws.
    static void RunHook(Behaviour& behaviour, void (Behaviour::*hook)());

    void OnEnabled(Behaviour& behaviour);
    void OnDisabled(Behaviour& behaviour);
    void StopUpdating(Behaviour& behaviour) { updates.Dismiss(behaviour); }
    void StopLateUpdating(Behaviour& behaviour) { lateUpdates.Dismiss(behaviour); }

    void RunStarts();
    void RunUpdates() { updates.Run(); }
    void RunLateUpdates() { lateUpdates.Run(); }

    RoutineHandle Start(Behaviour& owner, Routine routine, std::string_view name);
    static void Stop(const std::shared_ptr<detail::RunningRoutine>& running);
    void ResumeRoutines(detail::Wait::Kind kind);

    /// A negative `interval` means once.
    void AddCall(Behaviour& owner, std::string_view name, float delay, float interval, Action callback);
    bool HasCall(const Behaviour& owner, std::string_view name) const;
    /// Without a name, all of the owner's.
    void CancelCalls(const Behaviour& owner, const std::string_view* name);
    void RunTimedCalls();

private:
    /// The behaviours that get one of the update hooks, in the order in which they were enabled.
    class HookList {
    public:
        HookList(Behaviour::ListSlot Behaviour::*slot, void (Behaviour::*hook)()) : slot(slot), hook(hook) {}

        void Add(Behaviour& behaviour);
        void Remove(Behaviour& behaviour);
        /// Removes it for good.
        void Dismiss(Behaviour& behaviour);
        void Run();

    private:
        void CloseGaps();

        Behaviour::ListSlot Behaviour::*slot;
        void (Behaviour::*hook)();
        /// Removal leaves a null, so that the list can change while it is walked.
        std::vector<Behaviour*> members;
        bool hasGaps = false;
    };

    struct TimedCall {
        /// Null once the call is over or cancelled.
        const Behaviour* owner;
        std::string name;
        double due;
        float interval;
        Action callback;
    };

    static void Resume(const std::shared_ptr<detail::RunningRoutine>& running);

    HookList updates{&Behaviour::updateSlot, &Behaviour::OnUpdate};
    HookList lateUpdates{&Behaviour::lateUpdateSlot, &Behaviour::OnLateUpdate};
    std::vector<Ref<Behaviour>> unstarted;
    std::vector<std::shared_ptr<detail::RunningRoutine>> routines;
    std::vector<TimedCall> calls;
};

}  // namespace engine
