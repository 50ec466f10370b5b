/*
 * Gives a state its basic script functions (print, typeof and isnull) and the classes behind
 * callbacks, enumeration values and types. The native functions take their arguments from the
 * LuaStack, push what they return and give the number of results. The three classes are defined
 * but never published, so scripts meet their objects without finding a table for them. OpenBasics
 * serves once per state, because defining a class twice throws.
 */
#include <lua.hpp>

#include "engine/core/class_info.h"
#include "engine/core/log.h"
#include "engine/lua/runtime/libraries.h"
#include "engine/lua/runtime/state.h"

namespace engine::lua {
namespace {

// The second `tostring` is for the handle of a destroyed object, whose first gives nil.
constexpr std::string_view kPrint = R"(
local write, concat, select, tostring = print, table.concat, select, tostring
function print(...)
    local parts = {...}
    for i = 1, select("#", ...) do parts[i] = tostring(tostring(parts[i])) end
    write(concat(parts, "\t"))
end
)";

LuaType TypeNamedAt(LuaStack& stack, int index) {
    if (stack.Kind(index) == LuaKind::String) {
        // A name is looked up in the engine's own class list, so it does not depend on the class
        // being registered with this state.
        const ClassInfo* info = ClassInfo::Find(stack.Text(index));
        if (!info) throw LuaError("no class is named " + stack.Get<std::string>(index));
        return {std::string(info->name), info->type};
    }
    // Gives null for modules as well, since they have no type. Mismatch must not return, because
    // the record is dereferenced next.
    const ClassRecord* record = stack.GetState().classes.FindByTable(stack.Thread(), index);
    if (!record) stack.Mismatch(index, "class");
    return {record->name, record->type};
}

int TypeOf(LuaStack& stack) {
    const LuaType type = TypeNamedAt(stack, 1);
    // The slot is keyed by the C++ type, so a class gives the same shared object whether it is
    // named by string or by table. The name from the first call stays.
    std::shared_ptr<const LuaType>& shared = stack.GetState().typeHandles[*type.type];
    if (!shared) shared = std::make_shared<const LuaType>(type);
    stack.Push(shared);
    return 1;
}

int IsNull(LuaStack& stack) {
    // A call without arguments counts as null; this is tested first, so that index 1 is only read
    // if it exists.
    stack.PushBoolean(stack.Top() == 0 || stack.IsNull(1));
    return 1;
}

/// One of the two operands is a handle, and gives a plain function its type.
int AddCallbacks(LuaStack& stack) {
    // For `list + f`, operand(1, 2) returns the list, while operand(2, 1) sees a function, takes
    // the type name from index 1 and wraps the function in a delegate of that type.
    const auto operand = [&stack](int index, int other) {
        if (stack.Kind(index) != LuaKind::Function) return stack.Get<LuaDelegate::Pointer>(index);
        const std::string& typeName = Converter<LuaDelegate>::Get(stack, other).Type().name;
        return LuaDelegate::Create(stack.GetState().callbacks.Type(typeName), LuaFunctionRef(stack, index));
    };
    stack.Push(LuaDelegate::Combine(operand(1, 2), operand(2, 1)));
    return 1;
}

int SubtractCallbacks(LuaStack& stack) {
    const auto list = stack.Get<LuaDelegate::Pointer>(1);
    stack.Push(stack.Kind(2) == LuaKind::Function ? LuaDelegate::Remove(list, LuaFunctionRef(stack, 2))
                                                  : LuaDelegate::Remove(list, stack.Get<LuaDelegate::Pointer>(2)));
    return 1;
}

int CallCallbacks(LuaStack& stack) {
    const auto list = stack.Get<LuaDelegate::Pointer>(1);
    if (!list) stack.Mismatch(1, "callback");
    // Lua passes the called handle as the first argument. It is removed so that the callback's own
    // arguments start at index 1.
    lua_remove(stack.Thread(), 1);
    return list->Invoke(stack);
}

bool SameCallbacks(const LuaDelegate& a, const LuaDelegate& b) {
    // The order matters: entries f, g equal neither g, f nor f alone.
    return &a.Type() == &b.Type() &&
           std::equal(a.Entries().begin(), a.Entries().end(), b.Entries().begin(), b.Entries().end(),
                      [](const auto& first, const auto& second) { return first.identity == second.identity; });
}

/// A class whose objects the scripts get, but which has no name in the tree.
template <class T>
Registration<T> Unlisted(State& state, std::string_view name) {
    return {state, state.classes.Define(name, typeid(T), nullptr, false)};
}

}  // namespace

void OpenBasics(LuaVm& vm, State& state) {
    vm.BeginModule()
        .Function("print", [](std::string_view line) { Log::Message(line); })
        .Native("typeof", &TypeOf)
        .Native("isnull", &IsNull);
    vm.EndModule();
    // The chunk captures the print registered above as `write` and then replaces it, so the module
    // has to come first. It counts with select because nil arguments would cut a length short:
    // print(1, nil) writes "1", a tab and "nil".
    vm.Load(kPrint, "[print]").Call();

    Unlisted<LuaDelegate>(state, "callback")
        .Native("__add", &AddCallbacks)
        .Native("__sub", &SubtractCallbacks)
        .Native("__call", &CallCallbacks)
        .Function<&SameCallbacks>("__eq");
    Unlisted<EnumValue>(state, "enumeration value")
        .Function("ToInt", [](const EnumValue& value) { return static_cast<int>(value.number); })
        .Function("__tostring", [](const EnumValue& value) { return value.name; });
    Unlisted<LuaType>(state, "type").Function("__tostring", [](const LuaType& type) { return type.name; });
}

}  // namespace engine::lua
