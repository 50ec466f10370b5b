#include "engine/lua/lua_stack.h"

#include <fmt/core.h>

#include <algorithm>
#include <lua.hpp>

#include "engine/lua/runtime/state.h"
#include "engine/math/scalar.h"

namespace engine {

int LuaStack::Top() const {
    return lua_gettop(thread);
}

void LuaStack::Pop(int count) {
    lua_pop(thread, count);
}

void LuaStack::Reserve(int count) {
    if (!lua_checkstack(thread, count)) throw LuaError("stack overflow");
}

void LuaStack::PushCopy(int index) {
    lua_pushvalue(thread, index);
}

LuaKind LuaStack::Kind(int index) const {
    return static_cast<LuaKind>(lua_type(thread, index));
}

bool LuaStack::IsNull(int index) {
    return Kind(index) == LuaKind::Nil || lua::Handles::IsDead(thread, index);
}

void LuaStack::Mismatch(int index, std::string_view expected) {
    const std::string problem = fmt::format("{} expected, got {}", expected, state.handles.KindName(thread, index));
    throw LuaError(index <= argumentCount ? fmt::format("bad argument #{} ({})", index, problem) : problem);
}

void LuaStack::Mismatch(int index, const std::type_info& expected) {
    Mismatch(index, state.classes.NameOf(expected));
}

bool LuaStack::Boolean(int index) {
    if (!lua_isboolean(thread, index)) Mismatch(index, "boolean");
    return lua_toboolean(thread, index);
}

double LuaStack::Number(int index) {
    int isNumber = 0;
    const double number = lua_tonumberx(thread, index, &isNumber);
    if (!isNumber) Mismatch(index, "number");
    return number;
}

std::int64_t LuaStack::Integer(int index, std::int64_t lowest, std::int64_t highest) {
    const double number = Number(index);
    if (std::isnan(number)) Mismatch(index, "integer");
    return std::clamp(ToInt<std::int64_t>(number), lowest, highest);
}

std::string_view LuaStack::Text(int index) {
    std::size_t length = 0;
    if (const char* text = lua_tolstring(thread, index, &length)) return {text, length};
    if (Kind(index) != LuaKind::Nil) Mismatch(index, "string");
    return "";
}

void LuaStack::PushNil() {
    lua_pushnil(thread);
}

void LuaStack::PushBoolean(bool value) {
    lua_pushboolean(thread, value);
}

void LuaStack::PushNumber(double value) {
    lua_pushnumber(thread, value);
}

void LuaStack::PushText(std::string_view text) {
    lua_pushlstring(thread, text.empty() ? "" : text.data(), text.size());
}

void* LuaStack::FindHandle(int index, const std::type_info& type) {
    return state.handles.Find(thread, index, type);
}

std::shared_ptr<void> LuaStack::OwnerOfHandle(int index) {
    return lua::Handles::Owner(thread, index);
}

void LuaStack::PushObject(const Object* object) {
    state.handles.PushObject(thread, const_cast<Object*>(object));
}

void LuaStack::PushShared(const std::shared_ptr<const void>& owner, const void* whole, const std::type_info& type) {
    state.handles.PushShared(thread, std::const_pointer_cast<void>(owner), const_cast<void*>(whole), type);
}

void LuaStack::PushTable(int listSize) {
    Reserve(LUA_MINSTACK);
    lua_createtable(thread, listSize, 0);
}

int LuaStack::ListSize(int table) {
    if (Kind(table) != LuaKind::Table) Mismatch(table, "table");
    Reserve(LUA_MINSTACK);
    return static_cast<int>(lua_objlen(thread, table));
}

void LuaStack::PushItem(int table, int item) {
    lua_rawgeti(thread, table, item);
}

void LuaStack::PushField(int table, std::string_view key) {
    PushText(key);
    lua_rawget(thread, table);
}

void LuaStack::StoreItem(int item) {
    lua_rawseti(thread, -2, item);
}

void LuaStack::StorePair() {
    const bool isNaN = Kind(-2) == LuaKind::Number && std::isnan(lua_tonumber(thread, -2));
    if (Kind(-2) == LuaKind::Nil || isNaN) {
        // No table can hold such a key; a destroyed object as the key of a map gives one.
        Pop(2);
    } else {
        lua_rawset(thread, -3);
    }
}

bool LuaStack::Next(int table) {
    return lua_next(thread, table) != 0;
}

}  // namespace engine
