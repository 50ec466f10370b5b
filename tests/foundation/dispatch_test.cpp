/*
 * Tests the classes that run callbacks and routines over engine frames, and the two kinds of
 * singleton. Time moves only when a test calls Step or Advance, so each expectation depends on the
 * exact sum of the steps before it. The dispatcher and the singletons are shared through static
 * access, which is why the tests also destroy them and ask for them again.
 */
#include <gmock/gmock.h>

#include "foundation/dispatch/behaviour_dispatcher.h"
#include "foundation/dispatch/component_singleton.h"
#include "foundation/dispatch/coroutine_task_manager.h"
#include "foundation/dispatch/delay.h"
#include "foundation/dispatch/singleton.h"
#include "support/engine/harness.h"

using namespace engine;

namespace {

TEST(BehaviourDispatcher, RunsItsChainsInOrderAndComesBackEmpty) {
    std::string trace;
    const Action update = [&] { trace += 'u'; };
    const Ref<BehaviourDispatcher> dispatcher = BehaviourDispatcher::Instance();
    // The late callback is added first and yet runs last, because every update callback comes
    // before the late ones within a frame.
    dispatcher->AddLateUpdateCallback([&] { trace += 'L'; });
    dispatcher->AddUpdateCallback(update);
    dispatcher->AddUpdateCallback(update);
    test::Step();
    // The callback was added twice and one removal takes away one copy, so the frames trace "uuL"
    // and then "uL".
    dispatcher->RemoveUpdateCallback(update);
    test::Step();
    // The next Instance call makes a new dispatcher with empty chains, so the third step adds
    // nothing to the trace.
    DestroyNow(&dispatcher->Owner());
    EXPECT_TRUE(BehaviourDispatcher::Instance());
    test::Step();
    EXPECT_EQ(trace, "uuLuL");
}

TEST(BehaviourDispatcher, AtEndOfFrameRunsInALaterFrame) {
    int calls = 0;
    BehaviourDispatcher::DelayedCall(0.5f, [&] { BehaviourDispatcher::AtEndOfFrame([&] { ++calls; }); });
    test::Step(1, 0.4);
    // The clock is now at 0.6, past the delay of 0.5. The inner call is only queued by then and
    // must not run in the same frame.
    test::Step(1, 0.2);
    EXPECT_EQ(calls, 0);
    test::Step(3);
    EXPECT_EQ(calls, 1);
}

// Sets the count to 1 before the first wait and to 3 after the second, so a full run takes two
// seconds. The routine writes through the pointer, so the target must outlive it.
Routine CountSeconds(int* count) {
    for (*count = 1; *count < 3; ++*count) co_await Seconds(1);
}

TEST(CoroutineTask, KeepsTheRoutinesWaitsAndCanPause) {
    int count = 0;
    int finished = 0;
    CoroutineTaskManager::Task task(CountSeconds(&count));
    task.SetFinished([&] { ++finished; });
    // Making the task does not run the routine's body; its first part waits for the engine to
    // advance.
    EXPECT_EQ(count, 0);
    test::Advance(0.5);
    EXPECT_EQ(count, 1);

    task.SetPaused(true);
    test::Advance(5);
    EXPECT_EQ(count, 1);
    task.SetPaused(false);
    // Half a second of the first wait was used before the pause, and the 5 paused seconds do not
    // count. The remaining 0.5 and the second wait of 1 add up to exactly 1.5.
    test::Advance(1.5);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(task.Running());
}

TEST(CoroutineTask, AStoppedTaskStartsAgainOnceAndNeverReportsItsEnd) {
    int count = 0;
    auto task = CoroutineTaskManager::CreateTask(CountSeconds(&count));
    // Stop discards the report of the end for good: the restarted routine runs through to 3, and
    // this callback would fail the test if it were called.
    task.SetFinished([] { FAIL(); });
    task.Stop();
    task.Start();
    test::Advance(0.5);
    EXPECT_EQ(count, 1);
    test::Advance(3);
    EXPECT_EQ(count, 3);
}

TEST(Delay, HidesItsObjectForAWhile) {
    const Ref<SceneObject> object = SceneObject::Create();
    object->AddComponent<Delay>();
    // The default delay lies between 0.9 and 1.1 seconds, so the object is still hidden here and
    // visible after the next step.
    test::Advance(0.9);
    EXPECT_FALSE(object->ActiveSelf());
    test::Advance(0.2);
    EXPECT_TRUE(object->ActiveSelf());
}

class Counter : public Singleton<Counter> {
public:
    void OnSingletonInit() override { ++inits; }
    // Lives as long as the process and is not reset with the instance, so tests compare
    // differences and not totals.
    static inline int inits = 0;

private:
    // The constructor is private, so the creator needs this access to make the instance.
    friend class ::SingletonCreator;
    Counter() = default;
};

class Lone : public ComponentSingleton<Lone> {};

TEST(Singletons, FindOrMakeAnotherOnceTheirsIsGone) {
    const int before = Counter::inits;
    EXPECT_EQ(Counter::Instance(), Counter::Instance());
    Counter::Instance()->Dispose();
    Counter::Instance();
    EXPECT_EQ(Counter::inits - before, 2) << "each run starts without an instance";

    // Unlike the plain singleton, this kind is not created on demand: without a component in the
    // scene the result is empty.
    EXPECT_FALSE(Lone::Instance());
    const Ref<Lone> first = SceneObject::Create()->AddComponent<Lone>();
    const Ref<Lone> second = SceneObject::Create()->AddComponent<Lone>();
    EXPECT_EQ(Lone::Instance(), second);
    // The component added last is the instance; once it is destroyed, the lookup has to fall back
    // to the one that still lives.
    DestroyNow(second);
    EXPECT_EQ(Lone::Instance(), first);
}

}  // namespace
