#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/lua/lua_error.h"

struct lua_State;

namespace engine {

class Object;

namespace lua {
class State;

/// How values of one C++ type cross to the scripts and back; see binding/convert.h.
template <class T>
struct Converter;
}  // namespace lua

/// The types of Lua values, numbered as LuaJIT numbers them.
enum class LuaKind { None = -1, Nil, Boolean, Pointer, Number, String, Table, Function, Userdata, Thread };

/// The values of one call between C++ and a script, at positions from 1.
///
/// A value of the wrong kind throws LuaError. Nothing here raises a Lua error, so destructors always run.
class LuaStack {
public:
    LuaStack(lua::State& state, lua_State* thread, int argumentCount = 0, const char* callbackType = nullptr)
        : state(state), thread(thread), argumentCount(argumentCount), callbackType(callbackType) {}

    template <class T>
    T Get(int index) {
        return lua::Converter<T>::Get(*this, index);
    }
    /// The strict test that tells overloads apart.
    template <class T>
    bool Is(int index) {
        return lua::Converter<T>::Is(*this, index);
    }
    template <class T>
    void Push(const T& value) {
        lua::Converter<T>::Push(*this, value);
    }

    /// The position of the last value.
    int Top() const;
    void Pop(int count = 1);
    /// Makes room for this many more values.
    void Reserve(int count);
    void PushCopy(int index);

    LuaKind Kind(int index) const;
    /// True for nil, and for the handle of a destroyed object.
    bool IsNull(int index);
    [[noreturn]] void Mismatch(int index, std::string_view expected);
    [[noreturn]] void Mismatch(int index, const std::type_info& expected);

    // As everywhere in Lua, text that reads as a number serves as one, and a number serves as text.
    bool Boolean(int index);
    double Number(int index);
    /// Cut toward zero and saturated; NaN is refused.
    std::int64_t Integer(int index, std::int64_t lowest, std::int64_t highest);
    /// Empty for nil. Valid while the value stays on the stack.
    std::string_view Text(int index);

    void PushNil();
    void PushBoolean(bool value);
    void PushNumber(double value);
    void PushText(std::string_view text);

    // 64-bit integers, by their bits. One is taken from a 64-bit value, a number or decimal text.
    bool IsWideInteger(int index);
    std::uint64_t WideInteger(int index);
    void PushWideInteger(std::uint64_t bits, bool isSigned);

    // Values of an enumeration. One is taken from its shared object or from a number.
    bool IsEnum(int index, const std::type_info& type);
    std::int64_t Enum(int index, const std::type_info& type);
    void PushEnum(std::int64_t value, const std::type_info& type);

    /// The `type` part of the object behind a handle; null for any other value.
    void* FindHandle(int index, const std::type_info& type);
    /// What keeps the object behind a handle alive; empty for an engine object.
    std::shared_ptr<void> OwnerOfHandle(int index);
    /// Pushes nil for a null or destroyed object.
    void PushObject(const Object* object);
    /// `whole` points to the complete object, whose class is `type`.
    void PushShared(const std::shared_ptr<const void>& owner, const void* whole, const std::type_info& type);

    // Tables are read and written raw.
    void PushTable(int listSize = 0);
    /// Throws unless the value is a table.
    int ListSize(int table);
    void PushItem(int table, int item);
    void PushField(int table, std::string_view key);
    /// Pops a value into the table below it.
    void StoreItem(int item);
    /// Pops a key and a value into the table below them.
    void StorePair();
    /// Replaces the key on top by the next key and its value, or pops it and gives false. Start with nil.
    bool Next(int table);

    lua::State& GetState() const { return state; }
    lua_State* Thread() const { return thread; }
    /// The callback type that the running member's registration names, or null.
    const char* CallbackType() const { return callbackType; }

private:
    lua::State& state;
    lua_State* thread;
    int argumentCount;
    const char* callbackType;
};

/// A function that scripts can call with any arguments. It gives the number of results that it has pushed.
using LuaNativeFunction = int (*)(LuaStack& stack);

}  // namespace engine
