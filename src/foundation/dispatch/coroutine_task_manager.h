#pragma once

#include <memory>

#include "engine/core/behaviour.h"

/// Runs routines that can be paused and stopped, on an object that survives scene loads.
class CoroutineTaskManager : public engine::Behaviour {
public:
    /// A handle: copies share one task, and a running task goes on without any.
    class Task {
    public:
        using FinishedHandler = engine::Action;

        explicit Task(engine::Routine coroutine, bool autoStart = true);

        /// The routine takes its first step in the next frame. Does nothing while the task is running.
        void Start();

        /// A task that was once stopped never reports that it finished, even if it is started again.
        void Stop();

        bool Running() const;
        bool Paused() const;
        void SetPaused(bool paused);

        /// Called when the routine has run to its end.
        void SetFinished(FinishedHandler finished);

    private:
        struct State;
        static engine::Routine Drive(std::shared_ptr<State> task);

        std::shared_ptr<State> state;
    };

    static Task CreateTask(engine::Routine coroutine, bool autoStart = true);

private:
    static CoroutineTaskManager& Holder();
};
