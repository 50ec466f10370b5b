/*
 * Checks how events are raised, how routines and timed calls follow the frame clock, and how log
 * entries reach listeners. Most tests write notes that carry the frame number, such as "a1@0", so
 * one comparison covers both order and timing. The fixture restarts the engine after each of its
 * tests, which also sets the frame count back to zero. Replaced global allocation operators count
 * allocations for the test that allows none.
 */
#include <gmock/gmock.h>

#include <thread>

#include "engine/core/behaviour.h"
#include "engine/core/frame.h"
#include "engine/core/operation.h"
#include "engine/core/time.h"
#include "support/engine/harness.h"

namespace {
// One count per thread, so that work on other threads cannot disturb a measurement.
thread_local std::size_t allocations = 0;
}  // namespace

// Counts this program's allocations, for the rules that say where none may happen.
[[gnu::noinline]] void* operator new(std::size_t size) {
    ++allocations;
    // malloc(0) may return null, which would look like a failure, so at least one byte is asked
    // for.
    if (void* memory = std::malloc(size ? size : 1)) return memory;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* memory) noexcept {
    std::free(memory);
}
[[gnu::noinline]] void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace {

using namespace engine;
using testing::ElementsAre;

std::vector<std::string> notes;

void Note(std::string_view what) {
    notes.push_back(fmt::format("{}@{}", what, Time::FrameCount()));
}

struct Listener : Behaviour {
    void Hear(int value) { Note(Name() + std::to_string(value)); }
};

Ref<Listener> MakeListener(std::string name = "") {
    return SceneObject::Create(std::move(name))->AddComponent<Listener>();
}

/// Ends the test's listeners and routines, and their notes with them.
class Noting : public testing::Test {
protected:
    // The restart comes first, so that notes written while objects end are cleared as well.
    void TearDown() override {
        Frame::Restart();
        notes.clear();
    }
};
using Events = Noting;
using Routines = Noting;
using TimedCalls = Noting;

TEST_F(Events, AreRaisedOverASnapshotThatSkipsTheDestroyed) {
    auto event = std::make_unique<Event<int>>();
    const auto a = MakeListener("a"), b = MakeListener("b"), late = MakeListener("late");
    // The first subscriber changes everything under the running call. a was in the snapshot and is
    // still called though removed, late was not and is left out, b is skipped as destroyed, and
    // the call has to finish after its event is deleted.
    event->Add([&](int) {
        event->Remove(a, &Listener::Hear);
        event->Add(late, &Listener::Hear);
        DestroyNow(b);
        event = nullptr;
    });
    event->Add(a, &Listener::Hear);
    event->Add(b, &Listener::Hear);
    (*event)(1);
    EXPECT_THAT(notes, ElementsAre("a1@0"));
}

TEST_F(Events, CallEverySubscriberWhenOneThrowsAndLogTheError) {
    const test::LogCapture log;
    const auto a = MakeListener("a"), b = MakeListener("b");
    Event<int> event;
    event.Add(a, &Listener::Hear);
    // A subscriber that throws is logged and the next one still runs; something thrown that is no
    // std::exception is logged as "unknown exception".
    event.Add([](int) { throw std::runtime_error("script failed\nstack traceback: here"); });
    event.Add(b, &Listener::Hear);
    event.Add([](int) { throw 7; });
    event.Add(a, &Listener::Hear);

    EXPECT_NO_THROW(event(1));
    EXPECT_THAT(notes, ElementsAre("a1@0", "b1@0", "a1@0"));
    EXPECT_THAT(log.Errors(), ElementsAre("script failed\nstack traceback: here", "unknown exception"));
}

struct Tally : Behaviour {
    void Hear(int value) { heard += value; }
    int heard = 0;
};

TEST_F(Events, AreRaisedWithoutAllocating) {
    const auto a = SceneObject::Create()->AddComponent<Tally>(), b = SceneObject::Create()->AddComponent<Tally>();
    Event<int> event;
    int heardByLambda = 0;
    event.Add(a, &Tally::Hear);
    event.Add([&](int value) { heardByLambda += value; });
    event.Add(b, &Tally::Hear);
    const Tally& destroyed = *b;
    DestroyNow(b);

    // Taken after the setup, so that only the call itself is measured.
    const std::size_t before = allocations;
    event(2);
    EXPECT_EQ(allocations - before, 0u);
    // a and the lambda heard 2 each; the destroyed listener heard nothing.
    EXPECT_EQ(a->heard + heardByLambda + destroyed.heard, 4);
}

TEST_F(Events, RemoveTheLastMatchAndForgetExpiredSharedObjects) {
    struct Model : std::enable_shared_from_this<Model> {
        void Hear(int) { Note("model"); }
    };
    auto model = std::make_shared<Model>();
    const auto a = MakeListener("a"), b = MakeListener("b");
    Event<int> event;
    // a is added on both sides of b, so the order of the notes shows which one Remove took: with
    // the first gone, b would come before a.
    for (const auto& listener : {a, b, a}) event.Add(listener.Get(), &Listener::Hear);
    event.Add(model.get(), &Model::Hear);
    event.Remove(a, &Listener::Hear);
    event(1);
    // The event does not keep the model alive, and skips it once it has expired.
    model = nullptr;
    event(2);
    EXPECT_THAT(notes, ElementsAre("a1@0", "b1@0", "model@0", "a2@0", "b2@0"));
}

// The exception leaves through the co_await in Outer, which catches it like one from a plain call.
Routine Inner() {
    co_await Seconds(0.1f);
    throw std::runtime_error("inner");
}

// Runs up to its first wait as soon as it is started, hence "first@0". Even Seconds(0) waits for
// the next frame, while the end of the frame comes within the same one. Inner's 0.1 seconds are
// five frames of 0.02, from 2 to 7.
Routine Outer(std::shared_ptr<Operation> operation) {
    Note("first");
    co_await FixedStep{};
    Note("fixed");
    co_await Seconds(0);
    Note("zero");
    co_await EndOfFrame{};
    Note("end");
    try {
        co_await Inner();
    } catch (const std::runtime_error& error) {
        Note(error.what());
    }
    co_await operation;
    Note("operation");
}

Routine After(RoutineHandle other) {
    co_await other;
    Note("after");
}

TEST_F(Routines, WaitForEachKindOfThing) {
    const auto owner = MakeListener();
    const auto operation = std::make_shared<Operation>();
    owner->StartRoutine(After(owner->StartRoutine(Outer(operation))));
    // Switching the component off does not stop its routines.
    owner->SetEnabled(false);
    test::Step(10);
    // Completed after frame 10, so both the waiting routine and the one waiting for it go on in
    // frame 11.
    operation->Complete();
    test::Step();
    EXPECT_THAT(notes, ElementsAre("first@0", "fixed@1", "zero@2", "end@2", "inner@7", "operation@11", "after@11"));
}

// The unnamed pointer lives in the routine's own frame, so its use count shows when that frame is
// freed.
Routine Tick(std::function<void()> each, std::shared_ptr<int> /*held*/) {
    for (;;) {
        co_await NextFrame{};
        each();
        // Still reached after a stop from within each(), because a routine ends only at its next
        // wait.
        Note("tick");
    }
}

TEST_F(Routines, EndAtTheirNextWaitWhenStoppedFromWithin) {
    using Stopper = void (*)(Listener&, const RoutineHandle&);
    for (const Stopper stop :
         std::initializer_list<Stopper>{[](Listener&owner, const RoutineHandle&) { owner.StopRoutine("tick"); },
                                        [](Listener&, const RoutineHandle&self) { self.Stop(); },
                                        [](Listener&owner, const RoutineHandle&) { owner.Owner().SetActive(false); },
                                        [](Listener&owner, const RoutineHandle&) { DestroyNow(&owner.Owner()); }}) {
        notes.clear();
        const auto owner = MakeListener();
        const auto held = std::make_shared<int>();
        RoutineHandle handle;
        // The handle is captured by reference since it is assigned after the start; Tick waits a
        // frame before it calls the lambda, so it is set by then.
        handle = owner->StartRoutine(Tick([&] { stop(*owner, handle); }, held), "tick");
        test::Step(3);
        EXPECT_EQ(notes.size(), 1u);
        EXPECT_FALSE(handle.IsRunning());
        // Back to one owner: the stopped routine has been freed with its arguments.
        EXPECT_EQ(held.use_count(), 1);
    }
}

TEST_F(TimedCalls, FireWhileInactiveOnGameTimeAndEndWithTheirOwner) {
    const auto owner = MakeListener();
    owner->CallLater("once", 0.04f, [] { Note("once"); });
    owner->CallLater("cancelled", 0.04f, [] { Note("cancelled"); });
    owner->CallRepeating("again", 0.02f, 0.04f, [] { Note("again"); });
    owner->CancelCall("cancelled");
    owner->Owner().SetActive(false);
    // At half speed a step adds 0.01 seconds of game time. "once" is due at 0.04, in frame 4;
    // "again" first at 0.02, in frame 2, and then 0.04 later, in frame 6.
    Time::SetScale(0.5f);
    {
        const test::LogCapture log;
        // Negative and non-numeric scales are refused with an error, and the half speed stays.
        Time::SetScale(-1);
        Time::SetScale(NAN);
        EXPECT_EQ(log.Errors().size(), 2u);
    }
    test::Step(7);
    // The next "again" would come in frame 10; with the owner gone, twenty more frames bring
    // nothing.
    DestroyNow(owner);
    test::Step(20);
    EXPECT_THAT(notes, ElementsAre("again@2", "once@4", "again@6"));
}

TEST(Log, AnnouncesErrorsWhileOffOnTheMainThreadAndNeverReenters) {
    const test::LogCapture log;
    Log::OnEntry().Add([](const std::string&, const std::string&, LogKind) {
        EXPECT_TRUE(Frame::IsMainThread());
        // An error logged while an entry is being announced is not announced in turn, or this
        // would never end.
        Log::Error("echo");
    });
    Log::SetEnabled(false);
    Log::Warning("dropped");
    // Without arguments the text is not treated as a format, so its braces survive.
    Log::Error("{braces} stay");
    // An entry from another thread is handed over and announced on the main thread in the next
    // step.
    std::thread([] { Log::Error("from thread {}", 2); }).join();
    test::Step();
    EXPECT_EQ(log.entries.size(), 2u);
    EXPECT_THAT(log.Errors(), ElementsAre("{braces} stay", "from thread 2"));
}

}  // namespace
