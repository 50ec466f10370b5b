#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/event.h"

/// Lends the frame clock to code that is no component. It is made on first use and survives scene loads.
///
/// Callbacks run in the order of adding, as often as they were added; removing takes the last equal one off.
class BehaviourDispatcher : public engine::Behaviour {
public:
    static engine::Ref<BehaviourDispatcher> Instance();

    void AddUpdateCallback(engine::Action callback) { updateAction.Add(std::move(callback)); }
    void RemoveUpdateCallback(const engine::Action& callback) { updateAction.Remove(callback); }

    void AddLateUpdateCallback(engine::Action callback) { lateupdateAction.Add(std::move(callback)); }
    void RemoveLateUpdateCallback(const engine::Action& callback) { lateupdateAction.Remove(callback); }

    /// Calls once, after `delay` game seconds. Does nothing once the run has ended.
    static void DelayedCall(float delay, engine::Action action);

    /// Despite its name, this calls in a later frame.
    static void AtEndOfFrame(engine::Action action) { DelayedCall(0, std::move(action)); }

private:
    void OnUpdate() override { updateAction(); }
    void OnLateUpdate() override { lateupdateAction(); }
    void OnDestroy() override;

    engine::Event<> updateAction;
    engine::Event<> lateupdateAction;
};
