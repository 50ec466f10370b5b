#include <fmt/core.h>

#include <lua.hpp>

#include "engine/lua/runtime/libraries.h"
#include "engine/lua/runtime/state.h"
#include "engine/math/color.h"
#include "engine/math/quaternion.h"

// Vectors, rotations and colours are plain tables, whose metatable is the library of their name.

namespace engine::lua {
namespace {

template <class T>
struct Field {
    std::string_view name;
    float T::*member;
};

template <class T>
struct Layout;

template <>
struct Layout<Vector2> {
    static constexpr std::string_view name = "Vector2";
    static constexpr Field<Vector2> fields[] = {{"x", &Vector2::x}, {"y", &Vector2::y}};
    static constexpr int required = 2;
};

template <>
struct Layout<Vector3> {
    static constexpr std::string_view name = "Vector3";
    static constexpr Field<Vector3> fields[] = {{"x", &Vector3::x}, {"y", &Vector3::y}, {"z", &Vector3::z}};
    static constexpr int required = 2;
};

template <>
struct Layout<Vector4> {
    static constexpr std::string_view name = "Vector4";
    static constexpr Field<Vector4> fields[] = {
        {"x", &Vector4::x}, {"y", &Vector4::y}, {"z", &Vector4::z}, {"w", &Vector4::w}};
    static constexpr int required = 3;
};

template <>
struct Layout<Quaternion> {
    static constexpr std::string_view name = "Quaternion";
    static constexpr Field<Quaternion> fields[] = {
        {"x", &Quaternion::x}, {"y", &Quaternion::y}, {"z", &Quaternion::z}, {"w", &Quaternion::w}};
    static constexpr int required = 4;
};

template <>
struct Layout<Color> {
    static constexpr std::string_view name = "Color";
    static constexpr Field<Color> fields[] = {{"r", &Color::r}, {"g", &Color::g}, {"b", &Color::b}, {"a", &Color::a}};
    static constexpr int required = 3;
};

template <class T>
std::optional<T> TryRead(LuaStack& stack, int index) {
    if (stack.Kind(index) != LuaKind::Table) return std::nullopt;
    T value;
    int position = 0;
    for (const Field<T>& field : Layout<T>::fields) {
        stack.PushField(index, field.name);
        const LuaKind kind = stack.Kind(-1);
        if (kind == LuaKind::Number) value.*field.member = stack.Get<float>(-1);
        stack.Pop();
        const bool mayBeLeftOut = position++ >= Layout<T>::required;
        if (kind != LuaKind::Number && !(kind == LuaKind::Nil && mayBeLeftOut)) return std::nullopt;
    }
    return value;
}

/// What is left out keeps its default.
template <class T>
int New(LuaStack& stack) {
    if (stack.Top() > static_cast<int>(std::size(Layout<T>::fields))) ThrowWrongCount(stack.Top());
    T value;
    for (int i = 0; i < stack.Top(); ++i) value.*Layout<T>::fields[i].member = stack.Get<float>(i + 1);
    stack.Push(value);
    return 1;
}

template <class T>
std::string ToString(T value) {
    std::string text;
    for (const Field<T>& field : Layout<T>::fields) {
        text += fmt::format("{}{}", text.empty() ? "(" : ", ", value.*field.member);
    }
    return text + ")";
}

template <class T>
Registration<void> BeginType(State& state) {
    ClassRecord& record = state.classes.Module(state.classes.Globals(), Layout<T>::name);
    state.geometryMetatables[typeid(T)] = record.table;
    const LuaTableRef table = state.classes.TableOf(record);
    table.Set("__index", table);
    return Registration<void>(state, record)
        .Native("New", &New<T>)
        .template Function<&ToString<T>>("__tostring")
        .Function("__eq", [](T a, T b) { return a == b; });
}

/// What vectors and colours have in common.
template <class T>
Registration<void> BeginLinearType(State& state) {
    return BeginType<T>(state)
        .Function("__add", [](T a, T b) { return a + b; })
        .Function("__sub", [](T a, T b) { return a - b; })
        .Function("__mul", [](T value, float factor) { return value * factor; })
        .Function("__mul", [](float factor, T value) { return value * factor; })
        .Function("Lerp", [](T from, T to, float t) { return Lerp(from, to, t); });
}

template <class V>
Registration<void> BeginVectorType(State& state) {
    return BeginLinearType<V>(state)
        .Function("__div", [](V v, float divisor) { return v / divisor; })
        // Lua passes the operand twice.
        .Function("__unm", [](V v, V) { return -v; })
        .Function("Dot", [](V a, V b) { return Dot(a, b); })
        .template Function<&Length<V>>("Length")
        .template Function<&Distance<V>>("Distance")
        .template Function<&Normalized<V>>("Normalized")
        .Getter("zero", [] { return V{}; });
}

}  // namespace

template <class T>
bool FieldsConverter<T>::Is(LuaStack& stack, int index) {
    return TryRead<T>(stack, index).has_value();
}

template <class T>
T FieldsConverter<T>::Get(LuaStack& stack, int index) {
    const std::optional<T> value = TryRead<T>(stack, index);
    if (!value) stack.Mismatch(index, Layout<T>::name);
    return *value;
}

template <class T>
void FieldsConverter<T>::Push(LuaStack& stack, const T& value) {
    lua_State* thread = stack.Thread();
    lua_createtable(thread, 0, std::size(Layout<T>::fields));
    for (const Field<T>& field : Layout<T>::fields) {
        stack.PushText(field.name);
        stack.PushNumber(value.*field.member);
        lua_rawset(thread, -3);
    }
    lua_rawgeti(thread, LUA_REGISTRYINDEX, stack.GetState().geometryMetatables.at(typeid(T)));
    lua_setmetatable(thread, -2);
}

template struct FieldsConverter<Vector2>;
template struct FieldsConverter<Vector3>;
template struct FieldsConverter<Vector4>;
template struct FieldsConverter<Quaternion>;
template struct FieldsConverter<Color>;

void OpenGeometry(State& state) {
    BeginVectorType<Vector2>(state).Variable<&Vector2::one>("one");
    BeginVectorType<Vector3>(state)
        .Function<&Cross>("Cross")
        .Variable<&Vector3::one>("one")
        .Variable<&Vector3::right>("right")
        .Variable<&Vector3::up>("up")
        .Variable<&Vector3::forward>("forward");
    BeginVectorType<Vector4>(state);
    BeginLinearType<Color>(state).Variable<&Color::white>("white").Variable<&Color::black>("black");
    BeginType<Quaternion>(state)
        .Function("__mul", [](Quaternion a, Quaternion b) { return a * b; })
        .Function("__mul", [](Quaternion rotation, Vector3 v) { return rotation * v; })
        .Function<Pick<Quaternion(float, float, float)>(&Quaternion::Euler)>("Euler")
        .Function<&Quaternion::AngleAxis>("AngleAxis")
        .Function("EulerAngles", [](Quaternion rotation) { return rotation.EulerAngles(); })
        .Variable<&Quaternion::identity>("identity");
}

}  // namespace engine::lua
