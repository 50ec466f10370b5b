/*
 * Runs small state trees through the state machine and compares the order of their hooks with an
 * expected trace. States made by the fixture append their entries and exits to one shared list;
 * its Update clears that list, queues events, runs one update and returns what was written.
 * Entries made by Start therefore do not show in a later result. The last test drives two parallel
 * regions through a scene component, with the harness's frames doing the updates.
 */
#include <gmock/gmock.h>

#include "foundation/fsm/fsm_base.h"
#include "support/engine/harness.h"

using fsm::Machine;
using fsm::State;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

/// Writes down "+state" for each entry and "-state" for each exit.
class Fsm : public testing::Test {
protected:
    State* Add(State& parent, const char* name) {
        State* state = parent.AddChild(name);
        // The tracing hooks go in before those that a test adds to the same state, so an entry or
        // exit is on record even when a later hook throws.
        state->onEnter.Add([this](State*, State* to, const fsm::Event&) { trace.push_back("+" + to->name); });
        state->onExit.Add([this](State* from, State*, const fsm::Event&) { trace.push_back("-" + from->name); });
        return state;
    }

    /// Three states in a row, joined by the events 1 and 2, and started.
    void StartChain() {
        a = Add(machine, "a");
        b = Add(machine, "b");
        c = Add(machine, "c");
        a->Add(b, 1);
        b->Add(c, 2);
        machine.Start();
    }

    // Send only queues, so the events are handled together, in order, by the one update. If that
    // update throws, nothing is returned and the next call clears the partial trace.
    std::vector<std::string> Update(std::initializer_list<int> events = {}) {
        trace.clear();
        for (const int id : events) machine.Send(id);
        machine.Update();
        return trace;
    }

    template <class F>
    static void OnEnter(State* state, F action) {
        state->onEnter.Add([action](State*, State*, const fsm::Event&) { action(); });
    }

    Machine machine;
    State *a = nullptr, *b = nullptr, *c = nullptr;
    std::vector<std::string> trace;
};

// Event 1 matches three transitions: inner to sibling, and outer's two. Outer is asked before
// inner, and its first transition has no target, which leaves and enters outer again.
TEST_F(Fsm, OuterAndEarlierTransitionsWinAndExitsRunInsideOut) {
    State* outer = Add(machine, "outer");
    State* inner = Add(*outer, "inner");
    State* other = Add(machine, "other");
    inner->Add(Add(*outer, "sibling"), 1);
    outer->Add(nullptr, 1);
    outer->Add(other, 1);
    // Of the events 5 and 6 sent below, 5 fails this test and is used up without a move, and 6
    // passes it.
    outer->Add<fsm::Transition>(other)->onTestEvent = [](fsm::Transition*, const fsm::Event& e) { return e.id > 5; };
    State* cameFrom = nullptr;
    inner->onEnter.Add([&](State* from, State*, const fsm::Event&) { cameFrom = from; });

    machine.Start();
    // Read straight after Start, so the first entry runs inside Start and not in the first update.
    EXPECT_EQ(cameFrom->name, "fsm_start");
    EXPECT_THAT(Update({1}), ElementsAre("-inner", "-outer", "+outer", "+inner"));
    EXPECT_EQ(cameFrom, outer);
    EXPECT_THAT(Update({5, 6}), ElementsAre("-inner", "-outer", "+other"));
    // Four states were added, so the count includes one more.
    EXPECT_EQ(machine.TotalStates(), 5);
}

// The stop is asked for while b is entered, yet event 2 still moves the machine to c and c's
// action runs. There is no "-c", since stopping leaves the current states without their exit
// hooks.
TEST_F(Fsm, StopInsideAnUpdateWaitsForItsEndAndRunsNoExit) {
    StartChain();
    OnEnter(b, [&] { machine.Stop(); });
    c->onAction.Add([&](State*) { trace.push_back("action"); });
    EXPECT_THAT(Update({1, 2}), ElementsAre("-a", "+b", "-b", "+c", "action"));
    EXPECT_EQ(machine.GetMachineState(), Machine::MachineState::Stopped);
    EXPECT_THAT(machine.CurrentStates(), IsEmpty());

    // An event sent to a stopped machine is dropped: had it been kept, the update after Start
    // would give "-a", "+b".
    machine.Send(1);
    machine.Start();
    EXPECT_THAT(Update(), IsEmpty());
}

TEST_F(Fsm, APausedMachineKeepsItsEvents) {
    StartChain();
    machine.Pause();
    EXPECT_THAT(Update({1}), IsEmpty());
    machine.Resume();
    EXPECT_THAT(Update(), ElementsAre("-a", "+b"));
}

// Entering c restarts the machine at the end of the update, so "+a" follows without a "-c". Event
// 9 would have led from a to c; the next update goes to b instead, which shows that 9 was thrown
// away and 1 kept.
TEST_F(Fsm, RestartInsideAnUpdateKeepsOnlyTheEventsSentAfterIt) {
    StartChain();
    a->Add(c, 9);
    OnEnter(c, [&] {
        machine.Send(9);
        machine.Restart();
        machine.Send(1);
    });
    EXPECT_THAT(Update({1, 2}), ElementsAre("-a", "+b", "-b", "+c", "+a"));
    EXPECT_THAT(machine.CurrentStates(), ElementsAre(a));
    EXPECT_THAT(Update(), ElementsAre("-a", "+b"));

    // This hook runs after the restarting one on the same entry. The later request wins: there is
    // no "+a" and the machine ends up stopped.
    OnEnter(c, [&] { machine.Stop(); });
    EXPECT_THAT(Update({2}), ElementsAre("-b", "+c"));
    EXPECT_EQ(machine.GetMachineState(), Machine::MachineState::Stopped);
}

TEST_F(Fsm, AThrowingHookIsLoggedAndItsTransitionCompletes) {
    const test::LogCapture log;
    StartChain();
    b->onExit.Add([](State*, State*, const fsm::Event&) { throw std::runtime_error("exit failed"); });
    OnEnter(b, [] { throw std::runtime_error("enter failed"); });
    c->onAction.Add([&](State*) { trace.push_back("action"); });

    EXPECT_THAT(Update({1, 2}), ElementsAre("-a", "+b", "-b", "+c", "action"));
    EXPECT_THAT(machine.CurrentStates(), ElementsAre(c));
    EXPECT_THAT(log.Errors(), ElementsAre("enter failed", "exit failed"));
}

// The throw leaves Update after event 1 has moved the machine to b. Event 5 is used up and not
// tried again, or the next update would throw too, while 2 stays queued and is handled then.
TEST_F(Fsm, EventsBehindAThrowingTestComeFirstNextTime) {
    StartChain();
    b->Add<fsm::Transition>(a)->onTestEvent = [](fsm::Transition*, const fsm::Event& event) -> bool {
        if (event.id == 5) throw std::runtime_error("broken");
        return false;
    };
    EXPECT_THROW(Update({1, 5, 2}), std::runtime_error);
    EXPECT_THAT(machine.CurrentStates(), ElementsAre(b));
    EXPECT_THAT(Update(), ElementsAre("-b", "+c"));
}

TEST_F(Fsm, AFinalStateStopsTheMachineAtTheNextUpdate) {
    StartChain();
    a->Add(machine.AddChild<fsm::FinalState>("end"), 7);
    machine.onStop.Add([&] { trace.push_back("stop"); });
    // A FINISHED event sent by hand stops nothing. The final state was added without the tracing
    // hooks, so its entry leaves no "+end".
    EXPECT_THAT(Update({fsm::Event::FINISHED, 7}), ElementsAre("-a"));
    EXPECT_THAT(Update(), ElementsAre("stop"));
}

TEST_F(Fsm, MistakesInTheTreeAreLoggedAndSurvived) {
    const test::LogCapture log;
    State* first = Add(machine, "first");
    State* second = Add(machine, "second");
    first->SetParent(second);
    // The first child added is the initial state, and moving it under another parent leaves the
    // machine without one.
    EXPECT_EQ(machine.InitState(), nullptr);
    // First already lies under second, so this would close a loop. It is refused and second keeps
    // its parent.
    second->SetParent(first);
    EXPECT_EQ(second->Parent(), &machine);
    // First is a grandchild of the machine by now and is not accepted, so Start finds no initial
    // state and logs the second error.
    machine.SetInitState(first);
    machine.Start();

    EXPECT_TRUE(log.Has("can't add self or child as parent"));
    EXPECT_THAT(log.Errors(), ElementsAre("FSM error: You must use child state as initial state.",
                                          "FSM error: can't find initial state in fsm_state_machine"));
}

// Each region has the states "from" and "to", with GO leading there and BACK leading back. The
// hooks copy the region's name, because the loop variable is gone by the time they run.
class TwoRegions : public FSMBase {
public:
    enum class EventType { GO = 1001, BACK };

    std::string trace;

private:
    void InitStateMachine() override {
        stateMachine->mode = State::Mode::Parallel;
        for (const std::string name : {"1", "2"}) {
            State* region = stateMachine->AddChild(name);
            State* from = region->AddChild("from");
            State* to = region->AddChild("to");
            from->onExit.Add([=, this](auto...) { trace += "exit" + name + " "; });
            from->Add(to, EventType::GO)->onTransition.Add([=, this](auto...) { trace += "go" + name + " "; });
            to->onEnter.Add([=, this](auto...) {
                trace += "enter" + name + " ";
                stateMachine->Send(EventType::BACK);
            });
            to->Add(from, EventType::BACK)->onTransition.Add([=, this](auto...) { trace += "back" + name + " "; });
        }
        stateMachine->Start();
    }

    void OnUpdate() override { stateMachine->Update(); }
};

// One GO moves both regions, with all exits first, then all transition hooks, then all entries.
// Both entries send BACK, which waits for the next frame; the first BACK returns both regions and
// the second finds no transition in "from", so each "back" appears once.
TEST(FSMBase, ParallelRegionsMoveInThreeSweepsAndHandlersEventsWait) {
    const auto component = engine::SceneObject::Create()->AddComponent<TwoRegions>();
    component->stateMachine->Send(TwoRegions::EventType::GO);
    test::Step();
    EXPECT_EQ(std::exchange(component->trace, {}), "exit1 exit2 go1 go2 enter1 enter2 ");
    test::Step();
    EXPECT_EQ(component->trace, "back1 back2 ");
}

}  // namespace
