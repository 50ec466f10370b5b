/*
 * Steps coroutines and records what they await in a detail::Wait. An awaited routine is moved into
 * its parent's promise as `child`, so a nested chain is driven from the outermost Step, which runs
 * the innermost unfinished routine first. CurrentWait follows the same chain down, and an
 * exception climbs it one level at a time.
 */
#include "engine/core/routine.h"

#include "engine/core/scheduler.h"
#include "engine/core/time.h"

namespace engine {

bool RoutineHandle::IsRunning() const {
    const auto started = running.lock();
    return started && started->owner;
}

void RoutineHandle::Stop() const {
    if (const auto started = running.lock()) Scheduler::Stop(started);
}

bool Routine::Step() {
    while (!IsDone()) {
        promise_type& promise = frame.promise();
        try {
            // An empty child counts as done, so its Step gives false and this frame is resumed
            // instead.
            if (promise.child.Step()) return true;
        } catch (...) {
            // Kept for await_resume, which throws it inside this body at the co_await, where it
            // can be caught.
            promise.exception = std::current_exception();
        }
        promise.child = {};
        // The await_transform overloads set only some of the fields, so an old game time would
        // leak into the next wait.
        promise.wait = {};

        frame.resume();
        if (promise.exception) std::rethrow_exception(std::exchange(promise.exception, nullptr));
        // With a new child the loop goes round and steps it at once, within the same frame.
        if (!frame.done() && !promise.child.frame) return true;
    }
    return false;
}

const detail::Wait& Routine::CurrentWait() const {
    const promise_type& promise = frame.promise();
    return promise.child.frame ? promise.child.CurrentWait() : promise.wait;
}

void Routine::promise_type::ChildAwaiter::await_resume() const {
    if (parent->exception) std::rethrow_exception(std::exchange(parent->exception, nullptr));
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    wait.firstFrame = Time::FrameCount() + 1;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(Seconds seconds) {
    if (seconds.length > 0) wait.gameTime = Time::PreciseNow() + seconds.length;
    return await_transform(NextFrame{});
}

std::suspend_always Routine::promise_type::await_transform(FixedStep) {
    wait.kind = detail::Wait::Kind::FixedStep;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(EndOfFrame) {
    wait.kind = detail::Wait::Kind::EndOfFrame;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(const RoutineHandle& other) {
    wait.routine = other.running;
    return await_transform(NextFrame{});
}

std::suspend_always Routine::promise_type::await_transform(std::shared_ptr<const Operation> operation) {
    wait.operation = std::move(operation);
    return await_transform(NextFrame{});
}

Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine&& other) {
    child = std::move(other);
    return {{}, this};
}

}  // namespace engine
