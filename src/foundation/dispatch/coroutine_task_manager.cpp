/*
 * Steps each task's routine by hand from a second routine, Drive, that runs on one lasting holder
 * component. Start launches the driver; Stop and SetPaused only set flags in the shared State,
 * which Drive reads between steps. Drive holds a State pointer of its own, so a running task
 * outlives its handles.
 */
#include "foundation/dispatch/coroutine_task_manager.h"

#include "engine/core/class_info.h"
#include "engine/core/log.h"
#include "foundation/dispatch/lasting_component.h"

MIREL_REGISTER(CoroutineTaskManager);

struct CoroutineTaskManager::Task::State {
    FinishedHandler finished;
    engine::Routine coroutine;
    engine::RoutineHandle driver;
    bool running = false;
    bool paused = false;
    bool stopped = false;
};

CoroutineTaskManager& CoroutineTaskManager::Holder() {
    static engine::Ref<CoroutineTaskManager> singleton;
    return *EnsureLastingComponent(singleton, "CoroutineTaskManager");
}

CoroutineTaskManager::Task CoroutineTaskManager::CreateTask(engine::Routine coroutine, bool autoStart) {
    Holder();
    return Task(std::move(coroutine), autoStart);
}

CoroutineTaskManager::Task::Task(engine::Routine coroutine, bool autoStart) : state(std::make_shared<State>()) {
    state->coroutine = std::move(coroutine);
    if (autoStart) Start();
}

void CoroutineTaskManager::Task::Start() {
    if (state->running) return;
    state->running = true;
    // After a Stop the old driver may still be waiting; two of them would step the routine twice as fast.
    state->driver.Stop();
    state->driver = Holder().StartRoutine(Drive(state));
}

void CoroutineTaskManager::Task::Stop() {
    state->stopped = true;
    state->running = false;
}

bool CoroutineTaskManager::Task::Running() const {
    return state->running;
}

bool CoroutineTaskManager::Task::Paused() const {
    return state->paused;
}

void CoroutineTaskManager::Task::SetPaused(bool paused) {
    state->paused = paused;
}

void CoroutineTaskManager::Task::SetFinished(FinishedHandler finished) {
    state->finished = std::move(finished);
}

engine::Routine CoroutineTaskManager::Task::Drive(std::shared_ptr<State> task) {
    co_await engine::NextFrame();
    while (task->running) {
        // A pause holds back the next step only; a wait that the routine has already begun runs on
        // meanwhile.
        if (task->paused) {
            co_await engine::NextFrame();
            continue;
        }
        // Stays false when Step throws, so a failed routine ends the task as a finished one does,
        // but without the finished handler.
        bool waits = false;
        const bool sound = engine::Log::Guarded([&] { waits = task->coroutine.Step(); });
        if (waits) {
            co_await task->coroutine.CurrentWait();
        } else {
            task->running = false;
            if (!sound) co_return;
        }
    }
    // Stop ends the loop too, and nothing resets stopped, so this tells a natural end from a stop.
    if (!task->stopped) task->finished();
}
