#pragma once

#include <string_view>

#include "engine/core/callback.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"

namespace engine {

/// A component with a switch, hooks, routines and timed calls. An exception that leaves any of them is logged, and the
/// frame goes on.
class Behaviour : public Component {
public:
    /// Stored as "enabled" for every behaviour; a derived Describe need not mention it.
    bool Enabled() const { return switchedOn; }
    void SetEnabled(bool enabled);
    /// True between its enable and disable hooks.
    bool IsActiveAndEnabled() const { return hookedIn; }

    /// Runs the routine's first step inside this call. It goes on while the behaviour is disabled, and ends when the
    /// object is deactivated or the behaviour destroyed. On an inactive object it is refused with an error.
    RoutineHandle StartRoutine(Routine routine, std::string_view name = {});
    void StopRoutine(const RoutineHandle& routine) { routine.Stop(); }
    /// Stops all of that name.
    void StopRoutine(std::string_view name);
    void StopAllRoutines();

    /// Calls back after `delay` game seconds, also while the object is inactive; destruction cancels it, so the
    /// callback may capture `this`.
    void CallLater(std::string_view name, float delay, Action callback);
    /// At most once a frame.
    void CallRepeating(std::string_view name, float delay, float interval, Action callback);
    void CancelCall(std::string_view name);
    void CancelAllCalls();

protected:
    /// Once, when the object is first active, even if the behaviour is disabled.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    /// Once, before the first update; never inside the call that adds or activates.
    virtual void OnStart() {}
    virtual void OnDisable() {}
    /// Only after OnCreate. Refs to the behaviour and to its tree still work here.
    virtual void OnDestroy() {}
    /// Once, at destruction, whether or not OnCreate ran (after OnDestroy when it did); never on a template. For what
    /// others hand the behaviour while its object may still never have been active.
    virtual void OnRelease() {}

private:
    friend class Scheduler;

    // These two take the behaviour off the list that called them, so one without an override costs nothing in a frame.
    // They are private so that no override calls them.
    virtual void OnUpdate();
    virtual void OnLateUpdate();

    void SyncActivity() final;
    void Retire() final;
    void CopyBuiltInFields(const Component& source) final;

    /// Its place in one of the scheduler's lists.
    struct ListSlot {
        int index = -1;
        bool wanted = true;
    };

    ListSlot updateSlot;
    ListSlot lateUpdateSlot;
    std::vector<std::shared_ptr<detail::RunningRoutine>> runningRoutines;
    bool switchedOn = true;
    bool createHookRan = false;
    bool insideCreateHook = false;
    bool startHookRan = false;
    bool releaseHookRan = false;
    bool hookedIn = false;
    bool hasTimedCalls = false;
};

}  // namespace engine
