/*
 * Builds the Lua tables behind classes and modules and keeps a record of each. Open compiles a Lua
 * factory and the shared metamethods, and has to run before anything is created. Create calls the
 * factory and keeps its results in the registry, Define ties a record to a C++ type and its base,
 * and Publish hangs it into the tree. Function and Variable then add members, writing to the
 * tables through Store. Nearest and FindByTable lead back from an object or a Lua table to its
 * record.
 */
#include "engine/lua/runtime/classes.h"

#include <cxxabi.h>
#include <fmt/core.h>

#include <cstdlib>
#include <lua.hpp>

#include "engine/lua/runtime/libraries.h"
#include "engine/lua/runtime/state.h"

namespace engine::lua {
namespace {

// The lookups are written in Lua so that the compiler can take them into its traces. A name is first looked for among
// the variables, whose tables inherit from the base's; there, `false` stands for a function that hides a variable.
constexpr std::string_view kMakeClass = R"(
local error, rawset, setmetatable, tostring = error, rawset, setmetatable, tostring
local class, getters, setters, base = {}, {}, {}, nil

setmetatable(class, {
    __index = function(_, key)
        local get = getters[key]
        if get then return get(class) end
        if base then return base[key] end
    end,
    __newindex = function(_, key, value)
        local set = setters[key]
        if set then set(class, value) else rawset(class, key, value) end
    end,
})

local metatable = {
    __metatable = class,
    __index = function(object, key)
        local get = getters[key]
        if get then return get(object) end
        return class[key]
    end,
    __newindex = function(object, key, value)
        local set = setters[key]
        if not set then error("no variable named " .. tostring(key), 2) end
        set(object, value)
    end,
}

local function derive(baseClass, baseGetters, baseSetters)
    base = baseClass
    setmetatable(getters, {__index = baseGetters})
    setmetatable(setters, {__index = baseSetters})
end

return class, getters, setters, metatable, derive
)";

int CollectHandle(lua_State* thread) {
    // The upvalue is the address of the state's handles, which Open puts there; they have to stay
    // in place for as long as Lua may collect an object.
    static_cast<Handles*>(lua_touserdata(thread, lua_upvalueindex(1)))->SetAside(thread, 1);
    return 0;
}

int Equals(LuaStack& stack, const Code&) {
    if (stack.Top() != 2) ThrowWrongCount(stack.Top());
    // Compares the objects and not the handles, so two handles of one object are equal.
    stack.PushBoolean(stack.Get<Object*>(1) == stack.Get<Object*>(2));
    return 1;
}

int ToString(LuaStack& stack, const Code&) {
    if (stack.Top() != 1) ThrowWrongCount(stack.Top());
    if (stack.IsNull(1)) {
        stack.PushNil();
        return 1;
    }
    const std::string kind = stack.GetState().handles.KindName(stack.Thread(), 1);
    // An engine object "Lamp" of kind "Light" gives "Lamp (Light)"; anything else gives its kind
    // alone.
    stack.PushText(stack.Is<Object>(1) ? fmt::format("{} ({})", stack.Get<Object*>(1)->Name(), kind) : kind);
    return 1;
}

int Depth(const ClassRecord& record) {
    return record.base ? 1 + Depth(*record.base) : 0;
}

}  // namespace

void Classes::Open() {
    Visit visit(state);
    lua_State* thread = visit.stack.Thread();
    PushChunk(visit.stack, kMakeClass, "=[binding]");
    makeClass = luaL_ref(thread, LUA_REGISTRYINDEX);
    lua_pushvalue(thread, LUA_GLOBALSINDEX);
    // The other registry indices of the global record stay 0. That is why Variable refuses it, and
    // why Function must stop before it writes to getters and setters.
    globals = {.name = "_G", .table = luaL_ref(thread, LUA_REGISTRYINDEX)};

    equals = {&state, Member::Role::Native, {}, "__eq", {{{&Equals}}}};
    equals.PushFunction(thread);
    equalsFunction = luaL_ref(thread, LUA_REGISTRYINDEX);
    toString = {&state, Member::Role::Native, {}, "__tostring", {{{&ToString}}}};
    toString.PushFunction(thread);
    toStringFunction = luaL_ref(thread, LUA_REGISTRYINDEX);
    lua_pushlightuserdata(thread, &state.handles);
    lua_pushcclosure(thread, &CollectHandle, 1);
    collectFunction = luaL_ref(thread, LUA_REGISTRYINDEX);

    // These two stand in for objects without a registered class. Their type stays null, so the
    // search in Nearest and FindByTable pass over them.
    opaqueObject = &Create("Object");
    opaqueShared = &Create("object");
    for (ClassRecord* opaque : {opaqueObject, opaqueShared}) {
        AddMetamethod(*opaque, "__gc", collectFunction);
        AddMetamethod(*opaque, "__tostring", toStringFunction);
    }
    // Equals reads both operands as Object*, so only the engine's objects get it.
    AddMetamethod(*opaqueObject, "__eq", equalsFunction);
}

ClassRecord& Classes::Globals() {
    // luaL_ref gives no 0 for a function, so 0 means that Open has not run.
    if (!makeClass) throw LuaError("the libraries are not open yet");
    return globals;
}

ClassRecord& Classes::Create(std::string_view name) {
    Visit visit(state);
    lua_State* thread = visit.stack.Thread();
    lua_rawgeti(thread, LUA_REGISTRYINDEX, makeClass);
    const int table = visit.Call();

    // A deque keeps its elements in place as it grows, which the pointers in `byType`, `byTable`,
    // `children` and `base` rely on.
    ClassRecord& record = records.emplace_back();
    record.name = name;
    // Has to be read before the loop, which takes the table off the stack.
    byTable[lua_topointer(thread, table)] = &record;
    // luaL_ref pops the top value, so the indices are listed in the reverse of the factory's
    // return order: `derive` comes off first and the class table last.
    for (int* index : {&record.derive, &record.metatable, &record.setters, &record.getters, &record.table}) {
        *index = luaL_ref(thread, LUA_REGISTRYINDEX);
    }
    return record;
}

LuaTableRef Classes::TableOf(const ClassRecord& record) {
    Visit visit(state);
    lua_rawgeti(visit.stack.Thread(), LUA_REGISTRYINDEX, record.table);
    return {visit.stack, visit.stack.Top()};
}

void Classes::Store(int table, std::string_view name) {
    // Expects the value on top of the running thread's stack. With table and name pushed, the
    // value lies at -3 and is copied; after the copy the table is at -3. The final pop removes the
    // table and the original value.
    lua_State* thread = state.running;
    lua_rawgeti(thread, LUA_REGISTRYINDEX, table);
    lua_pushlstring(thread, name.data(), name.size());
    lua_pushvalue(thread, -3);
    // Raw, because a normal assignment to a class table would go through __newindex and could end
    // in a setter.
    lua_rawset(thread, -3);
    lua_pop(thread, 2);
}

void Classes::AddMetamethod(ClassRecord& record, std::string_view name, int function) {
    // Lua takes the metamethods of instances from the metatable. The class table gets them too,
    // since `__metatable` makes getmetatable return that table to scripts.
    for (const int table : {record.table, record.metatable}) {
        lua_rawgeti(state.running, LUA_REGISTRYINDEX, function);
        Store(table, name);
    }
}

ClassRecord& Classes::Module(ClassRecord& parent, std::string_view name) {
    if (const auto found = parent.children.find(name); found != parent.children.end()) return *found->second;
    ClassRecord& module = Create(name);
    Publish(parent, name, module);
    return module;
}

ClassRecord& Classes::Reserve(const std::type_info& type) {
    // The record has no type until Define sets it, and bears the compiler's name until then. This
    // lets a derived class be defined before its base.
    if (const auto found = byType.find(type); found != byType.end()) return *found->second;
    return *(byType[type] = &Create(Demangle(type)));
}

ClassRecord& Classes::Define(std::string_view name, const std::type_info& type, const std::type_info* base,
                             bool isEngineObject) {
    ClassRecord& record = Reserve(type);
    if (record.type) throw LuaError(fmt::format("the class {} is registered twice", name));
    record.name = name;
    record.type = &type;
    // A new class may now be the nearest one for objects whose class was already looked up.
    state.handles.ForgetClasses();

    AddMetamethod(record, "__gc", collectFunction);
    AddMetamethod(record, "__tostring", toStringFunction);
    // Lua does not inherit metamethods through __index, so every class gets its own entries, even
    // if its base has them.
    if (isEngineObject) AddMetamethod(record, "__eq", equalsFunction);
    if (base) {
        record.base = &Reserve(*base);
        Visit visit(state);
        // Pushes `derive` and its three arguments for the call below. It links to the base's
        // tables and copies nothing, so members added to the base later are found as well.
        for (const int index : {record.derive, record.base->table, record.base->getters, record.base->setters}) {
            lua_rawgeti(visit.stack.Thread(), LUA_REGISTRYINDEX, index);
        }
        visit.Call();
    }
    return record;
}

void Classes::Publish(ClassRecord& parent, std::string_view name, ClassRecord& record) {
    Visit visit(state);
    lua_rawgeti(visit.stack.Thread(), LUA_REGISTRYINDEX, parent.table);
    visit.stack.PushField(visit.stack.Top(), name);
    // Checked before anything is written, so a refused name leaves both the Lua table and
    // `children` unchanged.
    if (visit.stack.Kind(-1) != LuaKind::Nil) {
        throw LuaError(fmt::format("cannot create the table {}.{}: the name is taken", parent.name, name));
    }
    lua_rawgeti(visit.stack.Thread(), LUA_REGISTRYINDEX, record.table);
    Store(parent.table, name);
    parent.children.emplace(name, &record);
}

Member& Classes::Function(ClassRecord& record, std::string_view name, Member::Role role) {
    const auto [place, isNew] = record.functions.try_emplace(std::string(name));
    Member& member = place->second;
    // A known name gives the existing member, whose role stays as it was, and the tables are not
    // written again.
    if (!isNew) return member;
    member = {&state, role, record.name, place->first};

    const Visit visit(state);
    member.PushFunction(state.running);
    Store(record.table, name);
    // Modules and the global table end here. A class has to be defined before it gets functions,
    // or the steps below are skipped for them.
    if (!record.type) return member;

    // Replaces what Define stored, so a class can bring its own "__tostring" or "__eq".
    if (name.starts_with("__")) {
        member.PushFunction(state.running);
        Store(record.metatable, name);
    }
    // If the base has a variable `speed` and this class a function `speed`, the `false` here stops
    // the lookup before it reaches the base's getter, and object.speed goes on to class.speed, the
    // function.
    for (const int table : {record.getters, record.setters}) {
        lua_pushboolean(state.running, false);
        Store(table, name);
    }
    return member;
}

ClassRecord::Variable& Classes::Variable(ClassRecord& record, std::string_view name) {
    if (&record == &globals) throw LuaError("the global table cannot have variables");
    const auto [place, isNew] = record.variables.try_emplace(std::string(name));
    ClassRecord::Variable& variable = place->second;
    if (!isNew) return variable;
    variable.getter = {&state, Member::Role::Getter, record.name, place->first};
    variable.setter = {&state, Member::Role::Setter, record.name, place->first};

    // Both halves are stored at once, even if only one gets an overload later, so either access
    // reaches a member of this class and not that of a base.
    const Visit visit(state);
    variable.getter.PushFunction(state.running);
    Store(record.getters, name);
    variable.setter.PushFunction(state.running);
    Store(record.setters, name);
    return variable;
}

const ClassRecord& Classes::Nearest(void* whole, const std::type_info& type) const {
    const ClassRecord* nearest = nullptr;
    for (const ClassRecord& record : records) {
        // Skips records that are only reserved, and classes that the object is not an instance of.
        if (!record.type || !Upcast(whole, type, *record.type)) continue;
        if (*record.type == type) return record;
        // An exact match has returned already. Among the rest the longest chain of bases wins: for
        // a match at depth 2 and its base at depth 1, the first is taken in either order. At equal
        // depth the earlier record stays.
        if (!nearest || Depth(record) > Depth(*nearest)) nearest = &record;
    }
    if (nearest) return *nearest;
    return Upcast(whole, type, typeid(Object)) ? *opaqueObject : *opaqueShared;
}

ClassRecord* Classes::FindByTable(lua_State* thread, int index) {
    // Anything but a table becomes a null key, which is never stored. Modules are in the map but
    // have no type, so they give null too.
    const auto found = byTable.find(lua_istable(thread, index) ? lua_topointer(thread, index) : nullptr);
    return found == byTable.end() || !found->second->type ? nullptr : found->second;
}

std::string Classes::NameOf(const std::type_info& type) const {
    const auto found = byType.find(type);
    return found == byType.end() ? Demangle(type) : found->second->name;
}

std::string Demangle(const std::type_info& type) {
    // __cxa_demangle allocates with malloc, hence std::free. It returns null on failure, and then
    // the raw name is used.
    const std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                      &std::free);
    return name ? name.get() : type.name();
}

}  // namespace engine::lua
