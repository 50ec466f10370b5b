#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <utility>

namespace engine {

class Operation;

// What a routine can await, besides another Routine, a RoutineHandle and a std::shared_ptr to an Operation.

struct NextFrame {};
/// Game seconds; even 0 resumes in a later frame.
struct Seconds {
    explicit constexpr Seconds(float seconds) : length(seconds) {}
    float length;
};
struct FixedStep {};
/// After this frame has been drawn.
struct EndOfFrame {};

namespace detail {

struct RunningRoutine;

/// What a suspended routine waits for.
struct Wait {
    enum class Kind { Update, FixedStep, EndOfFrame };

    Kind kind = Kind::Update;
    std::int64_t firstFrame = 0;
    double gameTime = 0;
    std::shared_ptr<const Operation> operation;
    std::weak_ptr<RunningRoutine> routine;
};

}  // namespace detail

/// Names a started routine. It stays safe to use after the routine has ended.
class RoutineHandle {
public:
    RoutineHandle() = default;

    bool IsRunning() const;
    /// From inside the routine, this takes effect at its next wait.
    void Stop() const;

private:
    friend class Routine;
    friend class Scheduler;
    explicit RoutineHandle(std::weak_ptr<detail::RunningRoutine> started) : running(std::move(started)) {}

    std::weak_ptr<detail::RunningRoutine> running;
};

/// A coroutine that spreads work over frames. It does nothing until a Behaviour starts it, another routine awaits it,
/// or it is stepped by hand. Take its arguments by value, and never make one from a lambda with captures: both would
/// be gone at the first wait.
class [[nodiscard]] Routine {
public:
    struct promise_type;

    Routine() = default;
    Routine(Routine&& other) noexcept : frame(std::exchange(other.frame, nullptr)) {}
    Routine& operator=(Routine other) noexcept {
        std::swap(frame, other.frame);
        return *this;
    }
    ~Routine() {
        if (frame) frame.destroy();
    }

    /// Runs up to the next wait, whatever the last one was for; false once the routine has ended.
    /// An exception that leaves the routine reaches the caller.
    bool Step();
    bool IsDone() const { return !frame || frame.done(); }
    /// What the last step left it waiting for. A routine that steps this one by hand may await the same.
    const detail::Wait& CurrentWait() const;

private:
    friend class Scheduler;
    explicit Routine(std::coroutine_handle<promise_type> created) : frame(created) {}

    std::coroutine_handle<promise_type> frame;
};

struct Routine::promise_type {
    /// Hands the exception of an awaited routine on to the awaiting one.
    struct ChildAwaiter : std::suspend_always {
        promise_type* parent;
        void await_resume() const;
    };

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { exception = std::current_exception(); }

    std::suspend_always await_transform(NextFrame);
    std::suspend_always await_transform(Seconds seconds);
    std::suspend_always await_transform(FixedStep);
    std::suspend_always await_transform(EndOfFrame);
    std::suspend_always await_transform(const detail::Wait& same) {
        wait = same;
        return {};
    }
    /// These two resume in a later frame, also when the awaited thing is over already.
    std::suspend_always await_transform(const RoutineHandle& other);
    std::suspend_always await_transform(std::shared_ptr<const Operation> operation);
    /// Runs the other routine as part of this one: no frame passes on entering or leaving it.
    ChildAwaiter await_transform(Routine&& other);

    detail::Wait wait;
    Routine child;
    std::exception_ptr exception;
};

}  // namespace engine
