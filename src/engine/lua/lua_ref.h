#pragma once

#include "engine/lua/binding/convert.h"

namespace engine {
namespace lua {

/// One entry of a state's registry. It is given up when its last holder goes.
struct Reference {
    Reference(std::shared_ptr<State> state, const void* address, int index)
        : state(std::move(state)), address(address), index(index) {}
    Reference(const Reference&) = delete;
    ~Reference();

    const std::shared_ptr<State> state;
    const void* const address;
    const int index;
};

/// A visit to a state's stack from C++. It leaves the stack as it found it, and the state stays open meanwhile.
class Visit {
public:
    /// Throws LuaError when the state is closed, or calls are nested too deep.
    explicit Visit(State& state);
    Visit(const Visit&) = delete;
    ~Visit();

    /// Calls the function that was pushed first with all that was pushed after it, and gives the position of the first
    /// result. A script error is thrown as LuaError.
    int Call();

    LuaStack stack;

private:
    std::shared_ptr<State> state;
    int base = 0;
};

}  // namespace lua

/// A counted reference to a script value. All references to one value share one entry, and so compare equal.
/// A reference may outlive its state; it then reads as absent.
class LuaRef {
public:
    LuaRef() = default;
    /// Refers to the function, table or handle at this position.
    LuaRef(LuaStack& stack, int index);

    explicit operator bool() const;
    bool operator==(const LuaRef& other) const { return reference == other.reference; }
    void Release() { reference = nullptr; }

    /// Positive, or 0 when absent.
    int RegistryIndex() const { return *this ? reference->index : 0; }
    /// Pushes nil when absent.
    void Push(LuaStack& stack) const;
    /// Throws LuaError when absent.
    lua::State& GetState() const;

private:
    std::shared_ptr<const lua::Reference> reference;
};

class LuaFunctionRef : public LuaRef {
public:
    using LuaRef::LuaRef;

    /// Calls the function and converts its first result. A script error, a result of the wrong kind and an absent
    /// function throw LuaError. Calls may nest, and the function may release this very reference.
    template <class R = void, class... Args>
    R Call(const Args&... args) const {
        lua::Visit visit(GetState());
        Push(visit.stack);
        (visit.stack.Push(args), ...);
        [[maybe_unused]] const int result = visit.Call();
        if constexpr (!std::is_void_v<R>) return visit.stack.Get<R>(result);
    }
};

/// Reading and writing are raw, and throw LuaError when the table is absent. A key is text or a number.
class LuaTableRef : public LuaRef {
public:
    using LuaRef::LuaRef;

    template <class T, class Key>
    T Get(const Key& key) const {
        lua::Visit visit(GetState());
        Push(visit.stack);
        if constexpr (std::is_integral_v<Key>) {
            visit.stack.PushItem(visit.stack.Top(), key);
        } else {
            visit.stack.PushField(visit.stack.Top(), key);
        }
        return visit.stack.Get<T>(visit.stack.Top());
    }

    template <class Key, class T>
    void Set(const Key& key, const T& value) const {
        lua::Visit visit(GetState());
        Push(visit.stack);
        visit.stack.Push(key);
        visit.stack.Push(value);
        visit.stack.StorePair();
    }

    /// The whole table as a list, a map or a Value.
    template <class T>
    T As() const {
        lua::Visit visit(GetState());
        Push(visit.stack);
        return visit.stack.Get<T>(visit.stack.Top());
    }
};

namespace lua {

template <class Ref, LuaKind kind>
struct ReferenceConverter {
    static bool Is(LuaStack& stack, int index) {
        return stack.Kind(index) == kind || stack.Kind(index) == LuaKind::Nil;
    }
    static Ref Get(LuaStack& stack, int index) {
        if (!Is(stack, index)) stack.Mismatch(index, kind == LuaKind::Table ? "table" : "function");
        return stack.Kind(index) == kind ? Ref(stack, index) : Ref();
    }
    static void Push(LuaStack& stack, const Ref& value) { value.Push(stack); }
};

template <>
struct Converter<LuaFunctionRef> : ReferenceConverter<LuaFunctionRef, LuaKind::Function> {};
template <>
struct Converter<LuaTableRef> : ReferenceConverter<LuaTableRef, LuaKind::Table> {};

}  // namespace lua
}  // namespace engine
