/*
 * Checks the order in which CommandMng runs, inserts, removes and cancels commands. Scripted
 * commands append their name to one shared log when run, and "~" with the name when cancelled, so
 * a single string shows the whole sequence of calls. Some commands change the queue from inside
 * their own Exec, after which the tick must still remove the right command, or none.
 */
#include "behaviour/command/command_mng.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "behaviour/command/actor_command.h"
#include "engine/core/scene_object.h"
#include "world/actor.h"

namespace {

/// Writes its name into the log at each run and each cancel, and does what the test asks.
class Scripted : public ActorCommand {
public:
    Scripted(std::string name, std::string& log, int runs = 1) : name(std::move(name)), log(log), runs(runs) {}

    bool Exec(Actor&) override {
        log += name;
        // The hook comes after the name is logged, so a cancel from inside it reads "a~a".
        if (duringExec) duringExec();
        return --runs <= 0;
    }
    void OnCancel(Actor&) override { log += "~" + name; }

    std::string name;
    std::string& log;
    // Calls left: from 2, the first Exec leaves 1 and returns false, the second leaves 0 and
    // finishes.
    int runs;
    std::function<void()> duringExec;
};

class CommandMngTest : public testing::Test {
protected:
    std::shared_ptr<Scripted> Make(const char* name, int runs = 1) {
        return std::make_shared<Scripted>(name, log, runs);
    }

    // Members are initialised in declaration order, so the actor must stand before the queue that
    // takes it by reference.
    engine::Ref<engine::SceneObject> object = engine::SceneObject::Create("actor");
    engine::Ref<Actor> actor = object->AddComponent<Actor>();
    CommandMng queue{*actor};
    std::string log;
};

TEST_F(CommandMngTest, TheHeadRunsUntilItFinishesThenTheNextTakesOver) {
    queue.Tick();
    EXPECT_FALSE(queue.HasCommand());
    queue.PushCommand(Make("a", 2));
    queue.PushCommand(Make("b"));
    queue.PushCommand(std::make_shared<ActorCommand>());
    // A tick runs one command once: a, a, b, the base command, and the fifth finds the queue
    // empty.
    for (int tick = 0; tick < 5; ++tick) queue.Tick();
    EXPECT_EQ(log, "aab") << "the base command finishes in its first call";
    EXPECT_FALSE(queue.HasCommand());
    EXPECT_EQ(queue.CurrentCommand(), nullptr);
    EXPECT_EQ(queue.PopCommand(), nullptr);
}

TEST_F(CommandMngTest, AnInsertedCommandRunsNextAndTheFormerHeadIsRemovedByReference) {
    const auto a = Make("a", 2);
    const auto b = Make("b");
    queue.PushCommand(a);
    queue.PushCommand(Make("z"));
    a->duringExec = [&] { queue.InsertCommand(b); };
    queue.Tick();
    EXPECT_EQ(queue.CurrentCommand(), b) << "a waits behind b";
    a->duringExec = [&] { queue.InsertCommand(Make("c")); };
    queue.Tick();
    queue.Tick();
    EXPECT_EQ(log, "aba") << "a finished with c in front of it";
    ASSERT_EQ(queue.cmdList.size(), 2u) << "a itself was taken out, not the head";
    queue.Tick();
    queue.Tick();
    EXPECT_EQ(log, "abacz");
}

TEST_F(CommandMngTest, ACommandThatEmptiesTheQueueRemovesNothingMore) {
    const auto a = Make("a");
    a->duringExec = [&] { queue.CancelCommands(); };
    queue.PushCommand(a);
    queue.PushCommand(Make("b"));
    queue.Tick();
    EXPECT_EQ(log, "a~a");
    EXPECT_FALSE(queue.HasCommand());

    // Here the queue is not empty after the cancel: d is the new head when a reports that it has
    // finished, and must not be removed in its place.
    a->duringExec = [&] {
        queue.CancelCommands();
        queue.PushCommand(Make("d"));
    };
    a->runs = 1;
    queue.PushCommand(a);
    queue.Tick();
    ASSERT_EQ(queue.cmdList.size(), 1u) << "a was no longer in the queue, and d stays";
    EXPECT_EQ(std::static_pointer_cast<Scripted>(queue.PopCommand())->name, "d");
}

TEST_F(CommandMngTest, CancellingTellsOnlyTheHead) {
    queue.PushCommand(Make("a"));
    queue.PushCommand(Make("b"));
    // b never ran, so it is dropped without a cancel of its own.
    queue.CancelCommands();
    EXPECT_EQ(log, "~a");
    EXPECT_FALSE(queue.HasCommand());

    queue.PushCommand(std::make_shared<ActorCommand>());
    queue.CancelCommands();
    EXPECT_FALSE(queue.HasCommand()) << "a base command's cancel does nothing to the actor";
}

}  // namespace
