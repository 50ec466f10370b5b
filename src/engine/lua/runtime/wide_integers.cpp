#include <charconv>
#include <lua.hpp>

#include "engine/lua/runtime/libraries.h"
#include "engine/lua/runtime/state.h"
#include "engine/math/scalar.h"

// A 64-bit value is a foreign object, the one kind that LuaJIT compares with plain numbers. There is one for each
// number, so it serves as a table key too; a weak table holds its digits.

namespace engine {
namespace {

/// Holds every signed and every unsigned value, so both are one type to the scripts.
__extension__ using Wide = __int128;
__extension__ using WideBits = unsigned __int128;

constexpr Wide kLowest = std::numeric_limits<std::int64_t>::min();

constexpr std::string_view kMakeType = R"(
local native, tostring = ..., tostring
local texts, values = setmetatable({}, {__mode = "k"}), setmetatable({}, {__mode = "v"})
local new = require("ffi").metatype("struct { char unused; }", {
    __add = native.Add, __sub = native.Subtract, __mul = native.Multiply, __div = native.Divide,
    __mod = native.Remainder, __eq = native.Equal, __lt = native.Less,
    __unm = function(a) return native.Subtract(0, a) end,
    __le = function(a, b) return not native.Less(b, a) end,
    __concat = function(a, b) return tostring(a) .. tostring(b) end,
    __tostring = function(a) return texts[a] end,
})

local function make(text)
    local value = values[text]
    if rawequal(value, nil) then
        value = new()
        values[text], texts[value] = value, text
    end
    return value
end

return {make = make, texts = texts}
)";

template <class Integer>
std::optional<Wide> ParseAs(std::string_view text) {
    Integer value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? std::optional<Wide>(value) : std::nullopt;
}

std::optional<Wide> Parse(std::string_view text) {
    return text.starts_with('-') ? ParseAs<std::int64_t>(text) : ParseAs<std::uint64_t>(text);
}

std::optional<Wide> TryRead(LuaStack& stack, int index) {
    if (stack.Kind(index) == LuaKind::None) return std::nullopt;
    if (stack.Kind(index) == LuaKind::String) return Parse(stack.Text(index));
    if (stack.Kind(index) == LuaKind::Number) {
        const double number = stack.Number(index);
        if (std::isnan(number)) return std::nullopt;
        return number < 0 ? Wide(ToInt<std::int64_t>(number)) : Wide(ToInt<std::uint64_t>(number));
    }
    lua_rawgeti(stack.Thread(), LUA_REGISTRYINDEX, stack.GetState().wideIntegerTexts);
    stack.PushCopy(index);
    lua_rawget(stack.Thread(), -2);
    const std::optional<Wide> value = Parse(stack.Text(-1));
    stack.Pop(2);
    return value;
}

Wide Read(LuaStack& stack, int index) {
    const std::optional<Wide> value = TryRead(stack, index);
    if (!value) stack.Mismatch(index, "64-bit integer");
    return *value;
}

/// What lies outside both ranges wraps around.
int PushWide(LuaStack& stack, Wide value) {
    const std::string text = value < 0 && value >= kLowest ? std::to_string(static_cast<std::int64_t>(value))
                                                           : std::to_string(static_cast<std::uint64_t>(value));
    lua_rawgeti(stack.Thread(), LUA_REGISTRYINDEX, stack.GetState().makeWideInteger);
    stack.PushText(text);
    if (lua_pcall(stack.Thread(), 1, 1, 0) != 0) throw LuaError("cannot make a 64-bit value");
    return 1;
}

Wide Divisor(LuaStack& stack) {
    const Wide divisor = Read(stack, 2);
    if (divisor == 0) throw LuaError("division of a 64-bit value by zero");
    return divisor;
}

int Multiply(LuaStack& stack) {
    return PushWide(stack, static_cast<Wide>(WideBits(Read(stack, 1)) * WideBits(Read(stack, 2))));
}

/// Keeps the fraction of a plain number, which reading it as an integer would cut off.
long double Comparable(LuaStack& stack, int index) {
    static_assert(std::numeric_limits<long double>::digits >= 64);
    return stack.Kind(index) == LuaKind::Number ? stack.Number(index) : static_cast<long double>(Read(stack, index));
}

int Equal(LuaStack& stack) {
    stack.PushBoolean(TryRead(stack, 1) && TryRead(stack, 2) && Comparable(stack, 1) == Comparable(stack, 2));
    return 1;
}

int Less(LuaStack& stack) {
    stack.PushBoolean(Comparable(stack, 1) < Comparable(stack, 2));
    return 1;
}

int ToNumber(LuaStack& stack) {
    stack.PushNumber(static_cast<double>(Read(stack, 1)));
    return 1;
}

}  // namespace

bool LuaStack::IsWideInteger(int index) {
    return TryRead(*this, index).has_value();
}

std::uint64_t LuaStack::WideInteger(int index) {
    return static_cast<std::uint64_t>(Read(*this, index));
}

void LuaStack::PushWideInteger(std::uint64_t bits, bool isSigned) {
    PushWide(*this, isSigned ? Wide(static_cast<std::int64_t>(bits)) : Wide(bits));
}

void lua::OpenWideIntegers(LuaVm& vm, State& state) {
    ClassRecord& operators = state.classes.Create("int64");
    Registration<void>(state, operators)
        .Native("Add", [](LuaStack& stack) { return PushWide(stack, Read(stack, 1) + Read(stack, 2)); })
        .Native("Subtract", [](LuaStack& stack) { return PushWide(stack, Read(stack, 1) - Read(stack, 2)); })
        .Native("Multiply", &Multiply)
        .Native("Divide", [](LuaStack& stack) { return PushWide(stack, Read(stack, 1) / Divisor(stack)); })
        .Native("Remainder", [](LuaStack& stack) { return PushWide(stack, Read(stack, 1) % Divisor(stack)); })
        .Native("Equal", &Equal)
        .Native("Less", &Less);
    const auto made = vm.Load(kMakeType, "[int64]").Call<LuaTableRef>(state.classes.TableOf(operators));

    Visit visit(state);
    made.Get<LuaFunctionRef>("make").Push(visit.stack);
    state.makeWideInteger = luaL_ref(visit.stack.Thread(), LUA_REGISTRYINDEX);
    made.Get<LuaTableRef>("texts").Push(visit.stack);
    state.wideIntegerTexts = luaL_ref(visit.stack.Thread(), LUA_REGISTRYINDEX);

    vm.BeginModule();
    vm.Library("int64")
        .Native("New", [](LuaStack& stack) { return PushWide(stack, Read(stack, 1)); })
        .Native("ToNumber", &ToNumber);
    vm.EndModule();
}

}  // namespace engine
