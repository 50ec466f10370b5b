#pragma once

#include <functional>
#include <memory>

namespace engine {

/// Work that was handed to the worker threads. Dropping the handle does not cancel it.
class Job {
public:
    struct State;

    Job() = default;
    explicit Job(std::shared_ptr<State> state) : state(std::move(state)) {}

    /// True once the work has run, and for an empty handle.
    bool IsDone() const;

    /// Returns once the work has run; work that no thread has taken yet runs on the caller's.
    /// The completion still comes later, with the posted work of a frame.
    void Wait() const;

private:
    std::shared_ptr<State> state;
};

/// A few threads for blocking work, started on first use.
namespace Workers {

/// Runs `work` on a worker thread and then posts `completion` to the main thread, also when the work threw (which is
/// logged). The completion is called and destroyed on the main thread only, so it may hold engine objects.
Job Run(std::function<void()> work, std::function<void()> completion = {});

/// Returns once all work handed in so far has run.
void WaitForAll();

/// Drops the work that has not begun and joins the threads. A later Run starts them again.
void Stop();

}  // namespace Workers
}  // namespace engine
