#pragma once

#include <cstring>
#include <utility>

#include "engine/lua/binding/convert.h"

// The code between a script's call and a C++ member. It is instantiated once for each signature, not for each member:
// which member to call is data.

namespace engine::lua {

/// The bytes of a pointer to a function, a method, a field or a variable.
class Code {
public:
    Code() = default;
    template <class Pointer>
    explicit Code(Pointer pointer) {
        static_assert(sizeof pointer <= sizeof bytes);
        std::memcpy(bytes, &pointer, sizeof pointer);
    }

    template <class Pointer>
    Pointer As() const {
        Pointer pointer;
        std::memcpy(&pointer, bytes, sizeof pointer);
        return pointer;
    }

private:
    std::uintptr_t bytes[2] = {};
};

using ArgumentTest = bool (*)(LuaStack& stack, int index);

class TypeNamer;
struct TypeNote;
/// Says what a parameter or result is, for the reference of the scripts' API; see describe.h.
using Describer = TypeNote (*)(const TypeNamer& namer);
template <class T>
TypeNote DescribeType(const TypeNamer& namer);

/// One way to call a name.
struct Form {
    /// Reads the arguments, calls, pushes the results and gives their number.
    int (*call)(LuaStack& stack, const Code& code) = nullptr;
    Code code;
    /// One for each argument, the object included.
    std::span<const ArgumentTest> tests;
    /// The result, then one for each argument; empty where the binding does not know the types.
    std::span<const Describer> types;
};

/// A parameter that is read into a value of its own.
template <class P>
struct Parameter {
    using Stored = std::remove_cvref_t<P>;

    static bool Is(LuaStack& stack, int index) { return Converter<Stored>::Is(stack, index); }
    static Stored Read(LuaStack& stack, int index) { return Converter<Stored>::Get(stack, index); }
    static int PushOut(LuaStack&, const Stored&) { return 0; }
};

/// A reference to the object behind a handle.
template <HandleClass T>
struct Parameter<T&> {
    using Stored = T&;

    static bool Is(LuaStack& stack, int index) { return Converter<std::remove_const_t<T>>::Is(stack, index); }
    static T& Read(LuaStack& stack, int index) { return Converter<std::remove_const_t<T>>::Get(stack, index); }
    static int PushOut(LuaStack&, const T&) { return 0; }
};

template <class T>
concept OutValue = !std::is_const_v<T> && !HandleClass<T>;

/// Any other writable reference is an out parameter: the script passes a placeholder and gets one more result.
template <OutValue T>
struct Parameter<T&> {
    using Stored = T;

    static bool Is(LuaStack&, int) { return true; }
    static T Read(LuaStack&, int) { return T{}; }
    static int PushOut(LuaStack& stack, const T& value) {
        stack.Push(value);
        return 1;
    }
};

template <int position, class P>
struct Argument {
    typename Parameter<P>::Stored value;
};

/// Stands in for std::tuple, which costs several times as much to compile.
template <class... Each>
struct Arguments : Each... {};

template <class Function, class... Args>
decltype(auto) Apply(Function* function, Args&&... args) {
    return (*function)(static_cast<Args&&>(args)...);
}

template <class Method, class Owner, class Self, class... Args>
decltype(auto) Apply(Method Owner::*method, Self& self, Args&&... args) {
    return (self.*method)(static_cast<Args&&>(args)...);
}

template <class Pointer, class R, class... Params>
class Glue {
public:
    static Form MakeForm(Pointer pointer) { return {&Call, Code(pointer), {tests, sizeof...(Params)}, types}; }

private:
    static constexpr ArgumentTest tests[] = {&Parameter<Params>::Is..., nullptr};
    static constexpr Describer types[] = {&DescribeType<R>, &DescribeType<Params>...};

    static int Call(LuaStack& stack, const Code& code) {
        return Run(stack, code.As<Pointer>(), std::make_integer_sequence<int, sizeof...(Params)>());
    }

    template <int... i>
    static int Run([[maybe_unused]] LuaStack& stack, Pointer pointer, std::integer_sequence<int, i...>) {
        // Braces read from left to right, so the first wrong argument is the one reported.
        [[maybe_unused]] Arguments<Argument<i, Params>...> read{{Parameter<Params>::Read(stack, i + 1)}...};
        int results = 0;
        if constexpr (std::is_void_v<R>) {
            Apply(pointer, static_cast<Params&&>(static_cast<Argument<i, Params>&>(read).value)...);
        } else {
            stack.Push(Apply(pointer, static_cast<Params&&>(static_cast<Argument<i, Params>&>(read).value)...));
            ++results;
        }
        ((results += Parameter<Params>::PushOut(stack, static_cast<Argument<i, Params>&>(read).value)), ...);
        return results;
    }
};

/// The class that a member's object is checked against: the registered one, also for a member that it inherits.
template <class Registered, class Owner>
using SelfOf = std::conditional_t<std::is_base_of_v<Owner, Registered>, Registered, Owner>;

template <class Registered, class R, class... Params>
Form FormOf(R (*function)(Params...)) {
    return Glue<decltype(function), R, Params...>::MakeForm(function);
}

template <class Registered, class R, class Owner, class... Params>
Form FormOf(R (Owner::*method)(Params...)) {
    return Glue<decltype(method), R, SelfOf<Registered, Owner>&, Params...>::MakeForm(method);
}

template <class Registered, class R, class Owner, class... Params>
Form FormOf(R (Owner::*method)(Params...) const) {
    return Glue<decltype(method), R, SelfOf<Registered, Owner>&, Params...>::MakeForm(method);
}

/// Reads and writes a field of an object.
template <class Registered, class Pointer>
struct FieldGlue;

template <class Registered, class T, class Owner>
struct FieldGlue<Registered, T Owner::*> {
    using Self = SelfOf<Registered, Owner>;
    static constexpr bool isWritable = !std::is_const_v<T>;

    static Form Getter(T Owner::*field) { return {&Get, Code(field), {tests, 1}, {types, 2}}; }
    static Form Setter(T Owner::*field) { return {&Set, Code(field), {tests, 2}, setterTypes}; }

private:
    // A variable has one form, so only the number of these matters.
    static constexpr ArgumentTest tests[2] = {};
    static constexpr Describer types[] = {&DescribeType<T>, &DescribeType<Self&>};
    static constexpr Describer setterTypes[] = {&DescribeType<void>, &DescribeType<Self&>, &DescribeType<T>};

    static int Get(LuaStack& stack, const Code& code) {
        stack.Push(Converter<Self>::Get(stack, 1).*code.As<T Owner::*>());
        return 1;
    }
    static int Set(LuaStack& stack, const Code& code) {
        Self& self = Converter<Self>::Get(stack, 1);
        self.*code.As<T Owner::*>() = stack.Get<T>(2);
        return 0;
    }
};

/// The same for a static variable.
template <class Registered, class T>
struct FieldGlue<Registered, T*> {
    static constexpr bool isWritable = !std::is_const_v<T>;

    static Form Getter(T* variable) { return {&Get, Code(variable), {}, getterTypes}; }
    static Form Setter(T* variable) { return {&Set, Code(variable), {tests, 1}, setterTypes}; }

private:
    static constexpr ArgumentTest tests[1] = {};
    static constexpr Describer getterTypes[] = {&DescribeType<T>};
    static constexpr Describer setterTypes[] = {&DescribeType<void>, &DescribeType<T>};

    static int Get(LuaStack& stack, const Code& code) {
        stack.Push(*code.As<T*>());
        return 1;
    }
    static int Set(LuaStack& stack, const Code& code) {
        *code.As<T*>() = stack.Get<T>(1);
        return 0;
    }
};

}  // namespace engine::lua
