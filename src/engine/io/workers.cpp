/*
 * Runs blocking work on up to four threads and posts completions to the frame. Run wraps both
 * callbacks in a shared state and queues it; a pool thread or a caller of Wait runs it, whichever
 * sets `taken` first. One mutex guards the queue, the thread list and the busy count, and it is
 * released while work runs.
 */
#include "engine/io/workers.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/frame.h"
#include "engine/core/log.h"

namespace engine {

struct Job::State {
    /// Does nothing if another thread has taken the work.
    void RunOnce() {
        if (taken.exchange(true)) return;
        Log::Guarded(std::exchange(work, nullptr));
        // Posted before `done` is set, so the completion is already on its way when Wait returns.
        if (completion) Frame::Post(std::exchange(completion, nullptr));
        done = true;
        done.notify_all();
    }

    std::function<void()> work;
    std::function<void()> completion;
    std::atomic<bool> taken = false;
    std::atomic<bool> done = false;
};

bool Job::IsDone() const {
    return !state || state->done;
}

void Job::Wait() const {
    if (!state) return;
    // Returns at once if another thread has the work, and the next line then blocks until it is
    // done. Work must therefore not wait for its own job.
    state->RunOnce();
    state->done.wait(false);
}

namespace Workers {
namespace {

class ThreadPool {
public:
    ~ThreadPool() { Stop(); }

    void Add(std::shared_ptr<Job::State> job) {
        const std::lock_guard lock(mutex);
        queue.push_back(std::move(job));
        // Starts a thread only if those present cannot cover the load: with one thread busy and
        // one job queued, 1 < 2 adds a second, while one idle thread takes the job itself.
        if (!stopping && threads.size() < std::min(busy + queue.size(), maxThreads)) {
            threads.emplace_back(&ThreadPool::Serve, this);
        }
        // Wakes all, since WaitForAll waits on the same condition and could swallow a single
        // notification.
        changed.notify_all();
    }

    void WaitForAll() {
        std::unique_lock lock(mutex);
        // Work must not call this, because `busy` counts that work too and would not reach 0.
        changed.wait(lock, [this] { return queue.empty() && busy == 0; });
    }

    void Stop() {
        std::unique_lock lock(mutex);
        stopping = true;
        changed.notify_all();
        std::vector<std::thread> leaving = std::exchange(threads, {});
        // The threads need the mutex to see `stopping` and leave, so joining under the lock would
        // deadlock.
        lock.unlock();
        for (std::thread& thread : leaving) thread.join();

        lock.lock();
        stopping = false;
        const auto dropped = std::exchange(queue, {});
        lock.unlock();
        // Work that never ran lets go of its callbacks, which may hold the very object that holds the job.
        for (const std::shared_ptr<Job::State>& job : dropped) {
            // Work that a caller's Wait has taken is left to that caller. For the rest, `done`
            // releases waiters although the work never ran.
            if (job->taken.exchange(true)) continue;
            job->work = nullptr;
            job->completion = nullptr;
            job->done = true;
            job->done.notify_all();
        }
    }

private:
    static constexpr std::size_t maxThreads = 4;

    void Serve() {
        std::unique_lock lock(mutex);
        while (true) {
            changed.wait(lock, [this] { return stopping || !queue.empty(); });
            if (stopping) return;
            const std::shared_ptr<Job::State> job = std::move(queue.front());
            queue.pop_front();
            ++busy;
            lock.unlock();
            Job(job).Wait();
            lock.lock();
            --busy;
            changed.notify_all();
        }
    }

    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::shared_ptr<Job::State>> queue;
    std::vector<std::thread> threads;
    std::size_t busy = 0;
    bool stopping = false;
};

/// Made on first use, so that at exit it is joined before the statics that its work may touch.
ThreadPool& Pool() {
    static ThreadPool pool;
    return pool;
}

const Frame::System stopWorkers{Frame::Phase::Shutdown, &Stop};

}  // namespace

Job Run(std::function<void()> work, std::function<void()> completion) {
    auto state = std::make_shared<Job::State>();
    state->work = std::move(work);
    state->completion = std::move(completion);
    Pool().Add(state);
    return Job(std::move(state));
}

void WaitForAll() {
    Pool().WaitForAll();
}

void Stop() {
    Pool().Stop();
}

}  // namespace Workers
}  // namespace engine
