/*
 * Checks the description of its script API that a VM can give. The fixture registers a small House
 * module and keeps the result of Describe; the tests look up tables by path and members by name in
 * it and compare their written forms, types and access flags. None of the described functions is
 * called, so their bodies only have to compile.
 */
#include <gmock/gmock.h>

#include "engine/core/behaviour.h"
#include "engine/math/vector.h"
#include "support/engine/lua_state.h"

namespace {

using namespace engine;
using lua::Pick;
using testing::ElementsAre;

enum class Hinge { Left, Right };

// A reference parameter that is not const, as in Measure, is described as an out parameter and
// again as a result. A returned Ref and an optional field get a question mark, because they may
// hold nothing.
class Door : public Behaviour {
public:
    void Open() {}
    void Knock(int) {}
    void Knock(int, float) {}
    bool Swing(float, bool) { return true; }
    bool Measure(float& width, float& height) const { return width == height; }
    static Ref<Door> Nearest(const Vector3&) { return nullptr; }
    float Angle() const { return 0; }
    void SetAngle(float) {}

    static inline int made = 0;
    std::vector<std::string> names;
    std::optional<Hinge> hinge;
    const int leaf = 1;
    Event<int> onKnock;
    Callback<bool(const std::string&)> canOpen;
};

// Adds no members, so its table must be empty and name Door as the base.
class Gate : public Door {};

/// A door, a gate, a library and an enumeration, as a small tree shows them.
class DescribeTest : public testing::Test {
protected:
    DescribeTest() {
        // The next line defines a second name for void(int), which is why onKnock has to ask for
        // Knocks by name.
        vm.DefineCallback(LuaVm::DescribeCallback<void(int)>("System.Action_int"));
        vm.DefineCallback(LuaVm::DescribeCallback<void(int)>("Knocks"));
        // canOpen takes a const std::string& and is still described by this type, so const and
        // reference play no part in the match.
        vm.DefineCallback(LuaVm::DescribeCallback<bool(std::string)>("System.Predicate_string"));
        vm.BeginModule();
        vm.BeginModule("House");
        // Pick selects one overload by its signature, and registering Knock twice adds a second
        // form to the same member.
        vm.Class<Door, Behaviour>("Door")
            .Function<&Door::Open>("Open")
            .Function<Pick<void(int)>(&Door::Knock)>("Knock")
            .Function<Pick<void(int, float)>(&Door::Knock)>("Knock")
            .Function<&Door::Swing>("Swing", {.defaults = {0.5, false}})
            .Function<&Door::Measure>("Measure")
            .Function<&Door::Nearest>("Nearest")
            .Function("IsAjar", [](Door& self) { return self.Angle() > 0; })
            .Variable<&Door::made>("made")
            .Variable<&Door::names>("names")
            .Variable<&Door::hinge>("hinge")
            .Variable<&Door::leaf>("leaf")
            .Variable<&Door::Angle, &Door::SetAngle>("angle")
            .WriteOnly<&Door::SetAngle>("push")
            .Variable<&Door::onKnock>("onKnock", {.callback = "Knocks"})
            .Variable<&Door::canOpen>("canOpen")
            .Constant("maxKnocks", 3);
        vm.Class<Gate, Door>("Gate");
        vm.Alias<Gate>("Wicket");
        vm.Enum<Hinge>("Hinge", {{Hinge::Left, "Left"}, {Hinge::Right, "Right"}});
        vm.EndModule();
        vm.EndModule();
        api = vm.Describe();
    }

    // Returns a reference into api, valid while api is unchanged. An unknown path throws, which
    // fails the test with the path in the message.
    const LuaApi::Table& Table(std::string_view path) {
        for (const auto& table : api.tables) {
            if (table.path == path) return table;
        }
        throw std::runtime_error("no table " + std::string(path));
    }

    const LuaApi::Member& Member(std::string_view path, std::string_view name) {
        for (const auto& member : Table(path).members) {
            if (member.name == name) return member;
        }
        throw std::runtime_error("no member " + std::string(name));
    }

    /// The forms as the reference writes them, ':' for those on an object.
    std::vector<std::string> Forms(std::string_view name) {
        std::vector<std::string> forms;
        for (const auto& form : Member("House.Door", name).forms) {
            forms.push_back((form.onObject ? ":" : ".") + form.text);
        }
        return forms;
    }

    test::LuaState lua;
    // Refers into lua, so lua has to be declared first.
    LuaVm& vm = lua.vm;
    LuaApi api;
};

TEST_F(DescribeTest, FunctionsReadAsTheScriptsCallThem) {
    // int reads as integer and float as number. IsAjar is a lambda whose Door& is taken as the
    // object and not written as a parameter, hence the colon and the empty brackets.
    const struct {
        const char* name;
        std::vector<std::string> forms;
    } cases[] = {
        {"Open", {":()"}},
        {"Knock", {":(integer)", ":(integer, number)"}},
        {"Swing", {":(number = 0.5, boolean = false) -> boolean"}},
        {"Measure", {":(out number, out number) -> boolean, number, number"}},
        {"Nearest", {".(Vector3) -> House.Door?"}},
        {"IsAjar", {":() -> boolean"}},
    };
    for (const auto& each : cases) EXPECT_EQ(Forms(each.name), each.forms) << each.name;
    EXPECT_EQ(Member("House.Door", "Open").kind, LuaApi::Kind::Function);
}

TEST_F(DescribeTest, VariablesSayTheirTypeAndAccessAndConstantsTheirValue) {
    // leaf is const and so only readable, push has a setter alone and so only writable, and made
    // is static because it belongs to the class and not to an object.
    const struct {
        const char* name;
        std::string type;
        bool readable, writable, isStatic;
    } cases[] = {
        {"made", "integer", true, true, true},        {"names", "{string}", true, true, false},
        {"hinge", "House.Hinge?", true, true, false}, {"leaf", "integer", true, false, false},
        {"angle", "number", true, true, false},       {"push", "number", false, true, false},
        {"onKnock", "Knocks", true, true, false},     {"canOpen", "System.Predicate_string", true, true, false},
    };
    for (const auto& each : cases) {
        const LuaApi::Member& member = Member("House.Door", each.name);
        EXPECT_EQ(member.kind, LuaApi::Kind::Variable) << each.name;
        EXPECT_EQ(member.type, each.type) << each.name;
        EXPECT_EQ(std::tuple(member.readable, member.writable, member.isStatic),
                  std::tuple(each.readable, each.writable, each.isStatic))
            << each.name;
    }
    EXPECT_EQ(Member("House.Door", "maxKnocks").kind, LuaApi::Kind::Constant);
    // For a constant, type carries the value as text, so Right, the second enumerator, reads as 1.
    EXPECT_EQ(Member("House.Door", "maxKnocks").type, "3");
    EXPECT_EQ(Member("House.Hinge", "Right").type, "1");
}

TEST_F(DescribeTest, TablesEnumerationsAndCallbackTypesAreListed) {
    EXPECT_TRUE(Table("House.Door").isClass);
    EXPECT_EQ(Table("House.Gate").base, "House.Door");
    EXPECT_THAT(Table("House.Gate").aliases, ElementsAre("House.Wicket"));
    EXPECT_TRUE(Table("House.Gate").members.empty());
    EXPECT_FALSE(Table("House.Hinge").isClass);
    // Behaviour is not registered here: its compiler's name stands for an opaque handle.
    EXPECT_EQ(Table("House.Door").base, "");

    ASSERT_EQ(api.enumerations.size(), 1u);
    EXPECT_EQ(api.enumerations[0].name, "House.Hinge");
    EXPECT_THAT(api.enumerations[0].values, ElementsAre(std::pair<std::int64_t, std::string>{0, "Left"},
                                                        std::pair<std::int64_t, std::string>{1, "Right"}));

    ASSERT_EQ(api.callbackTypes.size(), 3u);
    // Callback types keep the order of their definition, so Knocks lies between the two checked
    // here. A type that returns void is written without an arrow.
    EXPECT_EQ(api.callbackTypes[0].name, "System.Action_int");
    EXPECT_EQ(api.callbackTypes[0].form, "(integer)");
    EXPECT_EQ(api.callbackTypes[2].form, "(string) -> boolean");
}

}  // namespace
