/*
 * Binds a small family of C++ classes to Lua and checks the result from both sides: scripts call,
 * read and assign, then C++ looks at the same objects. The fixture registers classes, an enum and
 * a library of echo functions in one module, then puts a Puppy into the global "dog". Most checks
 * are Lua text run through the test state, where same and fails report a mismatch. Object handles,
 * shared pointers, 64-bit integers and error messages each have a test of their own.
 */
#include <gmock/gmock.h>

#include <map>

#include "engine/core/behaviour.h"
#include "engine/core/value.h"
#include "engine/math/color.h"
#include "support/engine/harness.h"
#include "support/engine/lua_state.h"

namespace {

using namespace engine;
using lua::Pick;
using testing::HasSubstr;

enum class Mood { Calm, Angry };
enum class Size { Small };

class Animal : public Behaviour {
public:
    int Eat(int grams) { return eaten += grams; }
    // The references are outputs. A script still passes something in their places, whose value is
    // ignored, and gets them back after the result: Locate(2, nil, nil) gives true, 2, 4.
    bool Locate(float scale, float& x, float& y) const {
        x = scale;
        y = 2 * scale;
        return true;
    }
    std::string Call(int) { return "number"; }
    std::string Call(Vector3) { return "vector"; }
    std::string Call(const Ref<Animal>&, bool) { return "animal"; }
    std::string Sleep(const std::string& place, float hours, bool deep) {
        return fmt::format("{} {} {}", place, hours, deep);
    }
    void SetSecret(int value) { eaten = value; }

    static inline int population = 3;
    int eaten = 0;
    const int legs = 4;
    Mood mood = Mood::Calm;
    Ref<Animal> companion;
};

// Not registered itself. As the first base of Dog and GridCell it moves their other base away from
// the start of the object, so a binding that reuses a pointer without converting it would reach
// the wrong members.
struct Tagged {
    virtual ~Tagged() = default;
    std::string label = "tagged";
};

class Dog : public Tagged, public Animal {
public:
    int Legs() const { return 3; }
};
// Left unregistered, so a script must see a Puppy as a Dog, the nearest registered class.
class Puppy : public Dog {};
// Also unregistered, and not an Animal, so scripts find no Animal members on it.
class Stone : public Component {};

struct Cell {
    virtual ~Cell() { ++destroyed; }
    // Counts destructor runs, which shows when the last owner let go.
    static inline int destroyed = 0;
    int index = -1;
};
struct GridCell : Tagged, Cell {};

// Takes a value from Lua and gives it back, so one call tests the conversion both ways for type T.
template <class T>
T Echo(T value) {
    return value;
}

class Binding : public testing::Test {
protected:
    Binding() {
        // The statics that the scripts count and change start afresh in each test.
        Cell::destroyed = 0;
        Animal::population = 3;
        LuaVm& vm = lua.vm;
        vm.BeginModule();
        // Dog names Animal as its base before Animal is registered, so the link must be completed
        // later. Its function "legs" hides the variable of that name in Animal.
        vm.Class<Dog, Animal>("Dog").Function<&Dog::Legs>("legs").Variable<&Dog::label>("label");
        // Call has three overloads, so Pick selects each address by its signature. The defaults of
        // Sleep fill its last parameters: hours is 0.5 and deep is true.
        vm.Class<Animal>("Animal")
            .Function<&Animal::Eat>("Eat")
            .Function<&Animal::Locate>("Locate")
            .Function<Pick<std::string(int)>(&Animal::Call)>("Call")
            .Function<Pick<std::string(Vector3)>(&Animal::Call)>("Call")
            .Function<Pick<std::string(const Ref<Animal>&, bool)>(&Animal::Call)>("Call")
            .Function<&Animal::Sleep>("Sleep", {.defaults = {0.5, true}})
            .Function("Throw", [](Animal&, std::string text) { throw std::runtime_error(text + " thrown"); })
            .Variable<&Animal::population>("population")
            .Variable<&Animal::eaten>("eaten")
            .Variable<&Animal::legs>("legs")
            .Variable<&Animal::mood>("mood")
            .Variable<&Animal::companion>("companion")
            .WriteOnly<&Animal::SetSecret>("secret")
            .Constant("MAX", 15);
        vm.Class<Cell>("Cell").New().Variable<&Cell::index>("index");
        vm.NameValues<Mood>({{Mood::Calm, "Calm"}, {Mood::Angry, "Angry"}});
        vm.Library("Echo")
            .Function<&Echo<int>>("Int")
            .Function<&Echo<std::int64_t>>("Long")
            .Function<&Echo<std::uint64_t>>("Id")
            .Function<&Echo<std::vector<std::uint8_t>>>("Bytes")
            .Function<&Echo<std::vector<Vector3>>>("Points")
            .Function<&Echo<std::map<std::uint64_t, std::string>>>("Names")
            .Function<&Echo<Color>>("Color")
            .Function<&Echo<Value>>("Any")
            .Function<&Echo<std::shared_ptr<Cell>>>("Cell");
        vm.EndModule();
        // Comes after the registration, so that dog gets the members of its class.
        lua.Set("dog", dog);
    }

    // Declared before the Lua state, so the reference exists when the constructor hands it over
    // and outlives the state on the way out.
    Ref<Puppy> dog = SceneObject::Create("Rex")->AddComponent<Puppy>();
    test::LuaState lua;
};

TEST_F(Binding, AnObjectHasTheMembersOfItsNearestClassAndOfABaseRegisteredLater) {
    // Fractions are cut toward zero: Eat(2.7) adds 2 and Eat(-2.7) takes 2 away, back to 0.
    // Writing population through Dog changes the one static in Animal, from 3 to 4. Twice is added
    // to Animal from Lua and is found through dog as well.
    lua.Run(R"(
        same(getmetatable(dog), Dog)
        same(dog:Eat(2.7), 2) same(dog:Eat(-2.7), 0)
        dog.eaten = 7
        same(dog.label, "tagged")
        same(dog:legs(), 3) -- a function hides the base's variable
        same(table.concat({tostring(dog:Locate(2, nil, nil)), select(2, dog:Locate(2, 0, "x"))}, " "), "true 2 4")
        Dog.population = Animal.population + 1
        same(Dog.MAX, 15)
        function Animal:Twice() return self.eaten * 2 end
        same(dog:Twice(), 14)
        same(dog.unknown, nil) same(Dog.unknown, nil)
    )");
    EXPECT_EQ(dog->eaten, 7);
    EXPECT_EQ(Animal::population, 4);
}

TEST_F(Binding, OverloadsAndDefaults) {
    // An explicit nil is not a missing argument: Sleep(nil, 2) gets an empty place, so the text
    // starts with a space, and only deep takes its default.
    lua.Run(R"(
        same(dog:Call(1), "number") same(dog:Call(Vector3.up), "vector") same(dog:Call(nil, true), "animal")
        same(dog:Sleep("rug"), "rug 0.5 true") same(dog:Sleep(nil, 2), " 2 true")
        same(dog:Sleep("rug", 1, false), "rug 1 false")
    )");
}

TEST_F(Binding, EveryMisuseIsAScriptErrorAlsoInsideACoroutine) {
    // An enum value of another type, which must not pass for a Mood although both are small
    // integers underneath.
    lua.Set("small", Size::Small);
    // Each key is a script and each value a part of the error it must raise. With a colon call the
    // object is argument 1, so the table in dog:Eat({}) is reported as #2. The whole list runs a
    // second time in a coroutine, where errors are raised on another Lua stack.
    lua.Run(R"lua(
        local cases = {
            ["dog:Eat(1, nil)"] = "no overload for method takes '3' arguments",
            ["dog:Locate(1)"] = "no overload for method takes '2' arguments",
            ["dog:Call('a')"] = "invalid arguments to method: Animal.Call",
            ["dog:Sleep()"] = "invalid arguments to method: Animal.Sleep",
            ["Cell.New(1)"] = "invalid arguments to ctor method: Cell.New",
            ["dog:Eat({})"] = "bad argument #2 (number expected, got table)",
            ["dog:Eat(0/0)"] = "bad argument #2 (integer expected, got NaN)",
            ["dog:Sleep('rug', 1, 1)"] = "bad argument #4 (boolean expected, got number)",
            ["Animal.Eat(nil, 1)"] = "bad argument #1 (Animal expected, got nil)",
            ["Animal.Eat(Cell.New(), 1)"] = "Animal expected, got Cell",
            ["Animal.Eat(io.stdout, 1)"] = "Animal expected, got userdata",
            ["Animal.Eat(newproxy(), 1)"] = "Animal expected, got userdata",
            ["dog.companion = Cell.New()"] = "Animal expected, got Cell",
            ["dog.mood = small"] = "Mood expected",
            ["return Animal.eaten"] = "attempt to index eaten on a nil value",
            ["return dog.secret"] = "Animal.secret is write-only",
            ["Animal.MAX = 1"] = "Animal.MAX is read-only",
            ["dog.unknown = 1"] = "no variable named unknown",
            ["dog:Throw(('x'):rep(40))"] = "xx thrown",
            ["Echo.Points({Vector3.one, 5})"] = "Vector3 expected, got number",
            ["Echo.Id('12x')"] = "64-bit integer expected",
            ["Echo.Id(5LL)"] = "64-bit integer expected",
            ["return Echo.Id(1) / 0"] = "by zero",
            ["local t = {} t[1] = t Echo.Any(t)"] = "holds itself",
            ["typeof(Echo)"] = "class expected",
            ["local function f() Echo.Points({Vector3.one}) return 1 + f() end f()"] = "stack overflow",
            ["local cell = Cell.New() Cell.__gc(cell) return cell.index"] = "attempt to index index on a nil value",
        }
        local function check()
            for script, message in pairs(cases) do fails(message, assert(loadstring(script))) end
        end
        check()
        coroutine.wrap(check)()
    )lua");
    // Errors caught halfway through a call must not leave values behind on the main stack.
    EXPECT_EQ(lua.vm.StackHeight(), 0);
}

TEST_F(Binding, AHandleIsUniqueAndCountsAsNullOnceItsObjectIsDestroyed) {
    const Ref<Puppy> other = SceneObject::Create()->AddComponent<Puppy>();
    dog->companion = other;
    lua.Set("stone", SceneObject::Create("Flint")->AddComponent<Stone>());
    // Reading the companion twice must give the same handle, or it would not work as a table key.
    // The variable kept is global, so the next script can look at it after its object is gone.
    lua.Run(R"(
        kept = dog.companion
        assert(({[kept] = true})[dog.companion])
        assert(kept ~= dog)
        same(tostring(dog):sub(1, 5), "Rex (")
        same(stone.eaten, nil)
    )");
    DestroyNow(other);
    // Destroys a second, unrelated object, so that the next script can compare two dead handles.
    DestroyNow(lua.Eval<Ref<Stone>>("stone"));
    test::Step();
    // A dead handle counts as null but is not Lua's nil, hence isnull(). Reading the field anew
    // gives a real nil, and members of the dead handle raise the errors that nil would.
    lua.Run(R"(
        same(dog.companion, nil)
        assert(isnull(kept) and not isnull(dog))
        assert(kept == stone, "two destroyed objects are equal")
        same(tostring(kept), nil)
        fails("attempt to index eaten on a nil value", function() return kept.eaten end)
        fails("attempt to index eaten on a nil value", function() kept.eaten = 1 end)
        fails("Animal expected, got nil", function() kept:Eat(1) end)
        dog.companion = dog
        dog.companion = kept
    )");
    // The script first set dog itself and then the dead handle; the latter is stored as no object,
    // with id 0.
    EXPECT_EQ(dog->companion.Id(), 0);
}

TEST_F(Binding, ASharedObjectLivesWhileAScriptHoldsItAndNeverDiesInsideTheCollector) {
    auto cell = std::make_shared<GridCell>();
    lua.Set("cell", cell);
    // The same object through a pointer to its second base, so the addresses differ. Lua must
    // still see one handle, as rawequal demands.
    lua.Set("again", std::shared_ptr<Cell>(cell));
    lua.Run("assert(rawequal(cell, again) and rawequal(Echo.Cell(cell), cell)) cell.index = 5");
    EXPECT_EQ(cell->index, 5);

    // From here the script's variables are the only owners.
    cell = nullptr;
    lua.vm.BeginModule().Function("Destroyed", [] { return Cell::destroyed; });
    // The handle is collected inside this script, yet the count read right after is still 0: the
    // destructor is put off until the script has returned, and the next line then sees 1.
    lua.Run("same(cell.index, 5) cell, again = nil, nil collectgarbage() same(Destroyed(), 0)");
    EXPECT_EQ(Cell::destroyed, 1);
}

TEST_F(Binding, WideIntegersAreExact) {
    // Lua numbers are doubles, so wide values enter as text. 18446744073709551615 is 2^64 - 1, and
    // 9007199254740993 ends in 3 only if nothing rounds it to ...992. Equal values must also be
    // equal as table keys, and 1e300 is clamped to the largest int.
    lua.Run(R"(
        local top = Echo.Id("18446744073709551615")
        same(tostring(top), "18446744073709551615")
        same(tostring(top - 1), "18446744073709551614")
        same("#" .. Echo.Long("-9223372036854775808"), "#-9223372036854775808")
        same(tostring(int64.New("9007199254740993") * 2 / 2 % 10), "3")
        assert(top > top - 1 and top > 0 and -Echo.Id(5) <= -5 and Echo.Id(5) < 5.5)
        assert(Echo.Id(5) == 5 and Echo.Id(5) == Echo.Long(5.9) and top ~= nil and top ~= {})
        assert(({[top] = true})[Echo.Id(top)])
        same(Echo.Names({[top] = "a", [7] = "b"})["18446744073709551615"], "a")
        same(Echo.Int(1e300), 2147483647)
    )");
    EXPECT_EQ(lua.Eval<std::uint64_t>("Echo.Id('9007199254740993')"), 9007199254740993u);
}

TEST_F(Binding, ValuesCrossBothWays) {
    // A point may be a plain table or a Vector3; the second one gives (3, 4, 5) - 2 * (1, 1, 1) =
    // (1, 2, 3). A color without alpha counts as opaque, since it equals white. A mood also
    // accepts its number, so 1 reads back as Angry.
    lua.Run(R"(
        same(Echo.Bytes("a\0\255"), "a\0\255")
        same(Echo.Points({{x = 1, y = 2}, Vector3.New(3, 4, 5)})[2] - 2 * Vector3.one, Vector3.New(1, 2, 3))
        same(Quaternion.Euler(0, 90, 0) * Vector3.forward, Vector3.right)
        same(Echo.Color({r = 1, g = 1, b = 1}), Color.white)
        same(Echo.Any({list = {1, 2.5, "x"}, on = true}).list[2], 2.5)
        local calm = dog.mood
        dog.mood = 1
        same(tostring(dog.mood), "Angry")
        assert(dog.mood == dog.mood and dog.mood ~= calm)
        dog.mood = calm
        same(dog.mood, calm)
        same(typeof(Dog), typeof(Dog))
    )");
    // A table with keys 1 and up becomes a list, and one with names becomes a record.
    EXPECT_EQ(lua.Eval<Value>("{b = {1}, a = 'x'}"), Value::Record({{"a", "x"}, {"b", Value::List({1})}}));
}

TEST_F(Binding, TheTreeRefusesWhatItCannotHold) {
    // No module is open at this point, so the library has nowhere to go.
    EXPECT_THROW(lua.vm.Library("Loose"), LuaError);
    lua.Run("Taken = 1");
    lua.vm.BeginModule();
    // The global holds a number, which must be neither indexed as a module nor replaced by one.
    EXPECT_THROW(lua.vm.BeginModule("Taken"), LuaError);

    // Opening a module under a class's name adds to that class, so the constant shows on its
    // objects too.
    lua.vm.BeginModule("Dog").Constant("EXTRA", 1);
    EXPECT_EQ(lua.Eval<int>("dog.EXTRA"), 1);
    // The error value is a table, not a string, and the report must still carry a traceback.
    EXPECT_THAT(lua.ErrorOf("error({})"), HasSubstr("stack traceback:"));
}

}  // namespace
