#pragma once

#include <string>

#include "engine/core/event.h"
#include "engine/lua/binding/glue.h"
#include "engine/lua/lua_ref.h"
#include "engine/lua/lua_type.h"

// How a member's parameters and results read in the reference of the scripts' API. Each type is named once, as the
// conversions pass it: `Ref<Text>`, `Text*` and `Text&` are all a Text.

namespace engine::lua {

/// A type without the way in which it is passed: `const Ref<T>&`, `T*` and `T&` are the same to a script.
template <class T>
struct Bare {
    using Type = T;
};
template <class T>
struct Bare<const T> : Bare<T> {};
template <class T>
struct Bare<T&> : Bare<T> {};
template <class T>
struct Bare<T*> : Bare<T> {};
template <class T>
struct Bare<Ref<T>> : Bare<T> {};
template <class T>
struct Bare<std::shared_ptr<T>> : Bare<T> {};
template <class T>
struct Bare<std::optional<T>> : Bare<T> {};
template <>
struct Bare<std::string_view> : Bare<std::string> {};

template <class... ResultAndParameters>
struct Signature {};

/// The classes among the parameters may be incomplete.
template <class R, class... Args>
const std::type_info& SignatureOf() {
    return typeid(Signature<typename Bare<R>::Type, typename Bare<Args>::Type...>);
}

/// Names the types of one state in its scripts' words.
class TypeNamer {
public:
    /// A class or an enumeration by its place in the tree, or else by the compiler's name. It comes as a pointer to it,
    /// since a class may be incomplete where a type is described.
    virtual std::string Name(const std::type_info& pointer) const = 0;
    /// The callback type that a member with this signature takes.
    virtual std::string CallbackName(const std::type_info& signature) const = 0;

protected:
    ~TypeNamer() = default;
};

/// A parameter or result as the reference shows it.
struct TypeNote {
    std::string name;
    /// Of an object passed by reference or by value, a pointer to its class, so that the object of a method can be told
    /// from an argument.
    const std::type_info* handle = nullptr;
    /// A writable reference: a placeholder goes in, and the value comes out as a further result.
    bool out = false;
};

template <class T>
struct ScriptTypeName {
    static std::string Of(const TypeNamer& namer) {
        if constexpr (std::is_void_v<T>) {
            return "";
        } else if constexpr (std::same_as<T, bool>) {
            return "boolean";
        } else if constexpr (NarrowInteger<T>) {
            return "integer";
        } else if constexpr (std::floating_point<T>) {
            return "number";
        } else if constexpr (WideInteger<T>) {
            return "int64";
        } else if constexpr (Enumeration<T>) {
            return namer.Name(typeid(T*));
        } else if constexpr (std::same_as<T, std::string> || std::same_as<T, std::string_view> ||
                             std::same_as<T, const char*> || std::is_array_v<T>) {
            return "string";
        } else if constexpr (std::same_as<T, std::nullptr_t>) {
            return "nil";
        } else if constexpr (std::same_as<T, Vector2>) {
            return "Vector2";
        } else if constexpr (std::same_as<T, Vector3>) {
            return "Vector3";
        } else if constexpr (std::same_as<T, Vector4>) {
            return "Vector4";
        } else if constexpr (std::same_as<T, Quaternion>) {
            return "Quaternion";
        } else if constexpr (std::same_as<T, Color>) {
            return "Color";
        } else if constexpr (std::same_as<T, Value>) {
            return "value";
        } else if constexpr (std::same_as<T, LuaFunctionRef>) {
            return "function";
        } else if constexpr (std::same_as<T, LuaTableRef>) {
            return "table";
        } else if constexpr (std::same_as<T, LuaType>) {
            return "type";
        } else if constexpr (Map<T>) {
            return "{[" + ScriptTypeName<typename T::key_type>::Of(namer) +
                   "] = " + ScriptTypeName<typename T::mapped_type>::Of(namer) + "}";
        } else {
            return namer.Name(typeid(T*));
        }
    }
};

/// What may be nil.
template <class T>
struct NilOr {
    static std::string Of(const TypeNamer& namer) { return ScriptTypeName<std::remove_const_t<T>>::Of(namer) + "?"; }
};
template <class T>
struct ScriptTypeName<T*> : NilOr<T> {};
template <>
struct ScriptTypeName<const char*> : ScriptTypeName<std::string> {};
template <class T>
struct ScriptTypeName<Ref<T>> : NilOr<T> {};
template <class T>
struct ScriptTypeName<std::shared_ptr<T>> : NilOr<T> {};
template <class T>
struct ScriptTypeName<std::weak_ptr<T>> : NilOr<T> {};
template <class T>
struct ScriptTypeName<std::optional<T>> : NilOr<T> {};

template <class T>
struct ListOf {
    static std::string Of(const TypeNamer& namer) {
        return "{" + ScriptTypeName<std::remove_cvref_t<T>>::Of(namer) + "}";
    }
};
template <class T>
struct ScriptTypeName<std::vector<T>> : ListOf<T> {};
template <class T>
struct ScriptTypeName<std::span<T>> : ListOf<T> {};

struct Bytes {
    static std::string Of(const TypeNamer&) { return "bytes"; }
};
template <>
struct ScriptTypeName<std::vector<std::uint8_t>> : Bytes {};
template <>
struct ScriptTypeName<std::span<const std::uint8_t>> : Bytes {};

template <class First, class Second>
struct ScriptTypeName<std::pair<First, Second>> {
    static std::string Of(const TypeNamer& namer) {
        return "{" + ScriptTypeName<First>::Of(namer) + ", " + ScriptTypeName<Second>::Of(namer) + "}";
    }
};

template <class R, class... Args>
struct ScriptTypeName<Callback<R(Args...)>> {
    static std::string Of(const TypeNamer& namer) { return namer.CallbackName(SignatureOf<R, Args...>()); }
};
template <class... Args>
struct ScriptTypeName<Event<Args...>> {
    static std::string Of(const TypeNamer& namer) { return namer.CallbackName(SignatureOf<void, Args...>()); }
};

template <class T>
TypeNote DescribeType(const TypeNamer& namer) {
    TypeNote note{ScriptTypeName<std::remove_cvref_t<T>>::Of(namer)};
    if constexpr (std::is_lvalue_reference_v<T>) {
        if constexpr (OutValue<std::remove_reference_t<T>>) note.out = true;
    }
    // The object of a method comes by reference or by value, never as a pointer that may be nil.
    using Handle = std::remove_cvref_t<T>;
    if constexpr (std::is_class_v<Handle>) {
        if constexpr (HandleClass<Handle>) note.handle = &typeid(Handle*);
    }
    return note;
}

}  // namespace engine::lua
