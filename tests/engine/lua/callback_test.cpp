/*
 * Passes functions between Lua and C++ and checks when they run, what they return and how long
 * they live. The fixture registers four callback types and a Bell, shares one bell with the
 * script, and each test assigns script functions to its members and fires them from either side.
 * Functions made by note record their calls in a list, and heard returns that list as text and
 * empties it, so a check sees only the calls since the previous one.
 */
#include <gmock/gmock.h>

#include "engine/core/time.h"
#include "engine/lua/lua_routines.h"
#include "support/engine/harness.h"
#include "support/engine/lua_state.h"

namespace {

using namespace engine;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

struct Bell {
    void Hear(int) { ++heard; }

    Event<int> first;
    Event<int> second;
    Event<int> other;
    Callback<int(int, int)> compare;
    Callback<bool(int)> accept;
    int heard = 0;
};

LuaVm* closing = nullptr;

class Callbacks : public testing::Test {
protected:
    Callbacks() {
        LuaVm& vm = lua.vm;
        vm.BeginModule();
        for (const LuaCallbackType& type :
             {LuaVm::DescribeCallback<void(int)>("Action"), LuaVm::DescribeCallback<void(int)>("Other"),
              LuaVm::DescribeCallback<int(int, int)>("Comparison"), LuaVm::DescribeCallback<bool(int)>("Predicate")}) {
            vm.DefineCallback(type);
            vm.CallbackConstructor(type.name);
        }
        // Ring and Call lead from a script through C++ back into Lua, which makes nested calls
        // possible. Unknown takes void(double), a signature not among the four defined, so calling
        // it fails.
        vm.Class<Bell>("Bell")
            .Function("Ring", [](Bell& bell, int value) { bell.first(value); })
            .Function("Call", [](const LuaFunctionRef& function) { return function.Call<int>(); })
            .Function("Close", [] { closing->Close(); })
            .Function("Unknown", [](Callback<void(double)>) {})
            .Variable<&Bell::first>("first")
            .Variable<&Bell::second>("second")
            .Variable<&Bell::other>("other", {.callback = "Other"})
            .Variable<&Bell::compare>("compare")
            .Variable<&Bell::accept>("accept");
        vm.EndModule();
        lua.Set("bell", bell);
        // note records its name and the argument count, and select counts nil too: a call with
        // (nil, 0) from the name a is written a2, one with (0) is a1.
        lua.Run(R"(
            calls = {}
            function note(name) return function(...) calls[#calls + 1] = name .. select("#", ...) end end
            function heard() local all = table.concat(calls, " ") calls = {} return all end
        )");
    }

    // Members are destroyed in reverse order, so the state goes first and callbacks still held by
    // the bell are released after it.
    std::shared_ptr<Bell> bell = std::make_shared<Bell>();
    test::LuaState lua;
};

TEST_F(Callbacks, RemovingACallbackInOnePlaceLeavesItWorkingElsewhere) {
    bell->first.Add(bell.get(), &Bell::Hear);
    lua.Run(R"(
        t = {}
        function f(self, value) self.last = value end
        bell.first = bell.first + Action(f, t)
        bell.second = Action(f, t)
    )");
    bell->first(1);
    EXPECT_EQ(bell->heard, 1);
    EXPECT_EQ(lua.Eval<int>("t.last"), 1);

    lua.Run("bell.first = bell.first - Action(f, t)");
    lua.CollectGarbage();
    bell->first(2);
    EXPECT_EQ(bell->heard, 2);
    EXPECT_EQ(lua.Eval<int>("t.last"), 1);
    bell->second(3);
    EXPECT_EQ(lua.Eval<int>("t.last"), 3);

    bell->first.Remove(bell.get(), &Bell::Hear);
    EXPECT_TRUE(lua.Eval<bool>("bell.first == nil"));
}

TEST_F(Callbacks, ListsAreValues) {
    // Adding and subtracting give new lists, so one still calls a alone after three was built from
    // it. three is a, b, a, and three - a leaves a, b: of the two equal entries the later one
    // goes. The semicolons matter, since Lua would read a next line that opens with a parenthesis
    // as a call.
    lua.Run(R"(
        local a, b = note("a"), note("b")
        local one = nil + Action(a)
        local three = one + b + a
        three(0) same(heard(), "a1 b1 a1")
        one(0) same(heard(), "a1");
        (three - a)(0) same(heard(), "a1 b1")
        same(three - note("c"), three)
        same(one - Action(a), nil);

        -- T(f) and T(f, nil) differ in the call, but match for removal: the first match is taken.
        (Action(a) + Action(a, nil))(0) same(heard(), "a1 a2");
        (Action(a) + Action(a, nil) - Action(a, nil))(0) same(heard(), "a2");
        (one - Action(a, {}))(0) same(heard(), "a1")

        bell.compare = Comparison(function() return 1 end) + function() return 2.5 end
        local last = function() return 3 end
        bell.compare = bell.compare + last - last
    )");
    // last was added and taken away again, so the second function ends the list; its 2.5 is the
    // result of the whole, cut to 2.
    EXPECT_EQ(bell->compare(0, 0), 2);
}

TEST_F(Callbacks, TypesAreKeptApart) {
    lua.Run(R"lua(
        local f = note("f")
        bell.other = Other(f)
        bell.first = f
        fails("Other expected, got Action", function() bell.other = Action(f) end)
        fails("cannot add", function() return bell.first + bell.other end)
        fails("in use with other parameters", Predicate, f)
        fails(" not register", Bell.Unknown, f)
        fails("bad argument #1 (function expected", Action)
        fails("bad argument #1 (function expected", Action, 5)
        fails("bad argument #2 (table expected", Action, f, 5)
        fails("cannot remove", function() return bell.first - nil end)
        fails("takes '0' arguments", bell.first)
        Action(f, {}, "ignored")
    )lua");
}

TEST_F(Callbacks, ResultsAreStrictAndNilIsNoCallback) {
    lua.Run("bell.compare = function(a) return ({-2.9, '7'})[a] end");
    EXPECT_EQ(bell->compare(1, 0), -2);
    EXPECT_EQ(bell->compare(2, 0), 7);
    EXPECT_THROW(bell->compare(3, 0), LuaError);

    // For a bool neither a missing result nor nil counts as false, and 1 does not count as true.
    for (const char* result : {"", "nil", "1"}) {
        lua.Run(fmt::format("bell.accept = function() return {} end", result));
        EXPECT_THAT([&] { bell->accept(0); }, ThrowsMessage<LuaError>(HasSubstr("boolean expected")));
    }
    EXPECT_EQ(lua.vm.StackHeight(), 0);

    // A constructor given nil returns one shared callback that does nothing, whatever the table.
    // It counts as set and answers false, whereas assigning plain nil empties the member.
    lua.Run("assert(rawequal(Predicate(nil), Predicate(nil, {}))) bell.accept = Predicate(nil)");
    EXPECT_TRUE(bell->accept);
    EXPECT_FALSE(bell->accept(0));
    lua.Run("bell.accept = nil");
    EXPECT_FALSE(bell->accept);
}

TEST_F(Callbacks, ACallbackRaisesItsOwnEventRemovesItselfAndIsThenCollected) {
    // f is local and watched holds it weakly, so once the chunk ends the event keeps it alive. At
    // depth 3 it leaves the event and forces a collection while three calls of it are still
    // running.
    lua.Run(R"(
        watched = setmetatable({}, {__mode = "v"})
        local function f(depth)
            calls[#calls + 1] = depth
            if depth < 3 then return bell:Ring(depth + 1) end
            bell.first = bell.first - f
            collectgarbage()
        end
        bell.first, watched.f = f, f
    )");
    lua.CollectGarbage();
    bell->first(1);
    bell->first(1);
    lua.CollectGarbage();
    lua.Run("same(heard(), '1 2 3') same(watched.f, nil)");
}

TEST_F(Callbacks, AnErrorInTheMiddleOfNestedCallsUnwindsOnlyThatFar) {
    // fails catches the error of middle inside outer, which goes on to return 1 + 1 = 2. The
    // coroutine yields one such result and returns another, hence 4, but a yield inside Bell.Call
    // would have to cross a C++ frame and is refused.
    lua.Run(R"(
        local function innermost() return 1 end
        local function middle() Bell.Call(innermost) error("in the middle") end
        function outer() fails("in the middle", Bell.Call, middle) return Bell.Call(innermost) + 1 end
        same(Bell.Call(outer), 2)
        local routine = coroutine.wrap(function() coroutine.yield(Bell.Call(outer)) return Bell.Call(outer) end)
        same(routine() + routine(), 4)
        fails("yield across", coroutine.wrap(function() Bell.Call(coroutine.yield) end))

        local function endless() return Bell.Call(endless) end
        fails("nested too deep", endless)
        bell.first = Action(middle) + note("never")
    )");
    // Raised as an event, the failing function is logged with its traceback, and the next one is called.
    const test::LogCapture log;
    bell->first(0);
    EXPECT_THAT(log.Errors(), ElementsAre(AllOf(HasSubstr("in the middle"), HasSubstr("stack traceback:"))));
    lua.Run("same(heard(), 'never1')");
    EXPECT_EQ(lua.vm.StackHeight(), 0);
}

TEST_F(Callbacks, ReferencesOutliveAStateThatIsClosedFromInside) {
    closing = &lua.vm;
    lua.Run("bell.compare = function() return 1 end noOp = Action(nil)");
    lua.Run("bell.first = Action(function() Bell.Close() end) + note('late')");
    const LuaFunctionRef heard = lua.vm.FindFunction("heard");
    EXPECT_EQ(heard, lua.vm.FindFunction("_G.heard"));

    // Closing waits for the outermost call to return: the second listener still runs, and this
    // chunk still reads its record.
    lua.Run("bell:Ring(0) same(heard(), 'late1')");
    EXPECT_FALSE(lua.vm.IsOpen());
    EXPECT_FALSE(heard);
    EXPECT_THROW(heard.Call(), LuaError);
    // A plain reference to a closed state throws when called, but a callback gives the default
    // value, 0 instead of its function's 1.
    EXPECT_EQ(bell->compare(0, 0), 0);
    EXPECT_EQ(bell.use_count(), 1);
}

TEST_F(Callbacks, RoutinesWaitAcrossFrames) {
    const LuaRoutines routines(lua.vm);
    const test::LogCapture log;
    const auto step = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            test::Step();
            routines.Update();
        }
    };
    lua.Run(R"(
        Routine.Start(function(name) note(name)() Routine.WaitFrame() note("frame")() error("broken") end, "start")
        Routine.Start(function() Routine.Wait(0.09) note("timed")() Routine.Stop(coroutine.running()) note("no")() end)
        Routine.Stop(Routine.Start(function() Routine.WaitFrame() note("stopped")() end))
    )");
    routines.Update();
    lua.Run("same(heard(), 'start0')");
    // Four steps are too few for Wait(0.09); with the three below they are enough.
    step(4);
    lua.Run("same(heard(), 'frame0')");
    step(3);
    lua.Run("same(heard(), 'timed0')");
    EXPECT_THAT(log.Errors(), testing::ElementsAre(AllOf(HasSubstr("broken"), HasSubstr("stack traceback:"))));
}

}  // namespace
