/*
 * Runs each frame as a fixed sequence in which the turns of registered systems alternate with the
 * core's own work: posted work, scene loads, starts, updates, routines and destruction. The free
 * functions forward to one runner that is never freed. Other threads hand in work through a locked
 * queue, which the next frame empties. The lists of systems and the stepping flag have no lock.
 */
#include "engine/core/frame.h"

#include <array>
#include <mutex>
#include <thread>

#include "engine/core/clock.h"
#include "engine/core/lifetimes.h"
#include "engine/core/log.h"
#include "engine/core/scenes.h"
#include "engine/core/scheduler.h"

namespace engine {

using Frame::Phase;

/// Holds the order of the frame.
class FrameRunner {
public:
    static FrameRunner& Get() {
        static auto* const instance = new FrameRunner;
        return *instance;
    }

    // Systems of one phase run in the order of their adding, which for statics in different source
    // files is not fixed.
    void Add(Phase phase, void (*run)()) { SystemsOf(phase).push_back(run); }

    void Post(Action work) {
        const std::scoped_lock lock(postedMutex);
        posted.push_back(std::move(work));
    }

    void Step(double seconds) {
        // A nested call throws but leaves the flag true, since the outer frame is still under way.
        // From a system or posted work, the throw ends as a log entry in Log::Guarded().
        if (std::exchange(stepping, true)) throw std::logic_error("a frame cannot be stepped from inside a frame");
        Scheduler& scheduler = Scheduler::Get();
        Lifetimes& lifetimes = Lifetimes::Get();
        using Wait = detail::Wait::Kind;

        clock::Advance(seconds);
        RunPostedWork();
        Run(Phase::Input);
        Run(Phase::Services);
        Scenes::CarryOutLoads();
        scheduler.RunStarts();
        Run(Phase::Pointer);

        while (clock::TakeFixedStep()) {
            Run(Phase::Fixed);
            scheduler.ResumeRoutines(Wait::FixedStep);
        }

        scheduler.RunStarts();
        scheduler.RunUpdates();
        scheduler.RunStarts();
        scheduler.ResumeRoutines(Wait::Update);
        scheduler.RunTimedCalls();
        Run(Phase::Tweens);
        Run(Phase::Clips);
        Run(Phase::Particles);
        scheduler.RunStarts();
        scheduler.RunLateUpdates();
        // Comes before Canvas and Draw, so that what is due is gone before it would be drawn.
        lifetimes.DestroyDue();

        Run(Phase::Canvas);
        Run(Phase::Draw);
        Run(Phase::Overlay);
        scheduler.ResumeRoutines(Wait::EndOfFrame);
        // Catches what the end-of-frame routines have just doomed. Memory goes only after this,
        // when the hooks and routines above have returned.
        lifetimes.DestroyDue();
        lifetimes.FreeTheDead();
        Run(Phase::Present);
        stepping = false;
    }

    void Shutdown() {
        Scenes::Shutdown();
        Lifetimes::Get().Shutdown();
        Run(Phase::Shutdown);
        // Work that never ran is dropped, not run. Its captured Refs go with it, which can leave
        // objects unused, so the dead are freed once more.
        TakePostedWork().clear();
        Lifetimes::Get().FreeTheDead();
    }

    void Restart() {
        Shutdown();
        Run(Phase::Restart);
        // What the systems' threads posted before they ended belongs to the run that is over.
        TakePostedWork().clear();
        clock::Restart();
        // Comes after the shutdown, so that subscribers still hear what it logs on the main
        // thread.
        Log::OnEntry().Clear();
        Log::SetEnabled(true);
    }

    // Taken on construction, so the first thread to call Get() counts as the main one.
    const std::thread::id mainThread = std::this_thread::get_id();

private:
    using Systems = std::vector<void (*)()>;

    Systems& SystemsOf(Phase phase) { return systems[static_cast<std::size_t>(phase)]; }

    void Run(Phase phase) {
        // By index, since a system may be the first to use another.
        const Systems& list = SystemsOf(phase);
        // Each system is guarded by itself: if one throws, the next still runs. The size is read
        // anew each time, so a system added to this phase meanwhile gets its turn in the same
        // pass.
        for (std::size_t i = 0; i < list.size(); ++i) Log::Guarded(*list[i]);
    }

    // Empties the queue under the lock but leaves running or destroying the work to the caller,
    // outside it. Work can therefore post again without a deadlock; that lands in the next frame.
    std::vector<Action> TakePostedWork() {
        const std::scoped_lock lock(postedMutex);
        return std::exchange(posted, {});
    }

    void RunPostedWork() {
        for (const Action& work : TakePostedWork()) Log::Guarded(work);
    }

    // Indexed by phase, so Restart must stay the last enumerator: its value 12 gives 13 lists.
    std::array<Systems, static_cast<std::size_t>(Phase::Restart) + 1> systems;
    std::mutex postedMutex;
    std::vector<Action> posted;
    bool stepping = false;
};

namespace {

// Makes sure that the main thread is the first to ask.
[[maybe_unused]] const FrameRunner& earlyRunner = FrameRunner::Get();

}  // namespace

// The object itself keeps nothing, and its end does not take the registration back.
Frame::System::System(Phase phase, void (*run)()) {
    FrameRunner::Get().Add(phase, run);
}

void Frame::Step(double seconds) {
    FrameRunner::Get().Step(seconds);
}

void Frame::Post(Action work) {
    FrameRunner::Get().Post(std::move(work));
}

bool Frame::IsMainThread() {
    return std::this_thread::get_id() == FrameRunner::Get().mainThread;
}

void Frame::Shutdown() {
    FrameRunner::Get().Shutdown();
}

void Frame::Restart() {
    FrameRunner::Get().Restart();
}

}  // namespace engine
