/*
 * Decides at compile time how a C++ type crosses to the scripts and back. The primary Converter
 * passes a class as a handle, while the specialisations turn pointers, numbers, text and
 * containers into a fitting Lua value, with concepts choosing among the numeric ones. Containers
 * go back to the stack for their items, so nested types resolve one converter at a time. The table
 * readers pop whatever they push, and the table writers leave the new table on top.
 */
#pragma once

#include <limits>
#include <optional>
#include <span>
#include <type_traits>
#include <vector>

#include "engine/core/object.h"
#include "engine/lua/lua_stack.h"

// A Converter<T> has three static functions: Is(stack, index), Get(stack, index) and Push(stack, value).
// Specialise it for a type that should cross as something other than a handle.

namespace engine {

// Incomplete types are enough here, because the converters below merely name them in declarations.
struct Color;
struct Quaternion;
struct Vector2;
struct Vector3;
struct Vector4;
class Value;

namespace lua {

// Handles

template <class T>
void PushShared(LuaStack& stack, const std::shared_ptr<const void>& owner, const T& object) {
    if constexpr (std::is_polymorphic_v<T>) {
        // The cast gives the address of the complete object, and typeid its dynamic type. An
        // object passed through a base class that lies at an offset is therefore registered under
        // the same address and type as when it is passed directly.
        stack.PushShared(owner, dynamic_cast<const void*>(&object), typeid(object));
    } else {
        stack.PushShared(owner, &object, typeid(T));
    }
}

/// Lets the scripts hold an object that lives as long as the process, such as a singleton.
template <class T>
std::shared_ptr<T> Immortal(T& object) {
    // Shares ownership with an empty pointer, so there is no count and no deleter, yet the result
    // is not null.
    return std::shared_ptr<T>(std::shared_ptr<void>(), &object);
}

/// Any other class crosses as a handle. An engine object is referred to, an object that knows its shared_ptr is shared,
/// and anything else is copied.
template <class T>
struct Converter {
    static_assert(std::is_class_v<T>, "this type cannot cross to the scripts");
    // Specialisations do not inherit from this template and so lack the flag, which is what
    // HandleClass tests.
    static constexpr bool isHandle = true;

    static bool Is(LuaStack& stack, int index) { return stack.FindHandle(index, typeid(T)) != nullptr; }

    static T& Get(LuaStack& stack, int index) {
        void* object = stack.FindHandle(index, typeid(T));
        // Mismatch() must not return, since the next line dereferences the pointer. The result
        // refers to the object behind the handle and is not a copy.
        if (!object) stack.Mismatch(index, typeid(T));
        return *static_cast<T*>(object);
    }

    static void Push(LuaStack& stack, const T& object) {
        // The order matters: an engine object goes by reference even if it also has
        // weak_from_this().
        if constexpr (std::is_base_of_v<Object, T>) {
            stack.PushObject(&object);
        } else if constexpr (requires { object.weak_from_this(); }) {
            // Throws std::bad_weak_ptr if no shared_ptr owns the object yet.
            PushShared(stack, object.shared_from_this(), object);
        } else {
            static_assert(std::is_copy_constructible_v<T>, "hand this object over as a std::shared_ptr or Immortal()");
            // The copy is made as a T, so of an object of a derived class just the T part crosses.
            const std::shared_ptr<const T> copy = std::make_shared<T>(object);
            PushShared(stack, copy, *copy);
        }
    }
};

template <class T>
concept HandleClass = Converter<std::remove_const_t<T>>::isHandle;

// The nullable form of a handle: null and nil stand for each other, while a value of another type
// is still a mismatch.
template <class T>
struct Converter<T*> {
    static bool Is(LuaStack& stack, int index) { return stack.FindHandle(index, typeid(T)) || stack.IsNull(index); }

    static T* Get(LuaStack& stack, int index) {
        void* object = stack.FindHandle(index, typeid(T));
        if (!object && !stack.IsNull(index)) stack.Mismatch(index, typeid(T));
        return static_cast<T*>(object);
    }

    static void Push(LuaStack& stack, const T* object) {
        // A bare pointer does not tell who owns the object, so it is accepted just for classes
        // that can answer that themselves.
        static_assert(
            std::is_base_of_v<Object, T> || requires { object->weak_from_this(); },
            "hand this object over as a std::shared_ptr or Immortal()");
        object ? stack.Push(*object) : stack.PushNil();
    }
};

// Is() and Get() come from the pointer form, so reading gives a T* and not a Ref.
template <class T>
struct Converter<Ref<T>> : Converter<T*> {
    static void Push(LuaStack& stack, const Ref<T>& object) { stack.PushObject(object.Get()); }
};

template <class T>
struct Converter<std::shared_ptr<T>> : Converter<T*> {
    static std::shared_ptr<T> Get(LuaStack& stack, int index) {
        T* object = Converter<T*>::Get(stack, index);
        // Shares the count of the handle's owner but points at `object`, whose address may differ
        // from the owner's when T is a base class.
        return object ? std::shared_ptr<T>(stack.OwnerOfHandle(index), object) : nullptr;
    }
    static void Push(LuaStack& stack, const std::shared_ptr<T>& object) {
        object ? PushShared(stack, object, *object) : stack.PushNil();
    }
};

template <class T>
struct Converter<std::weak_ptr<T>> : Converter<std::shared_ptr<T>> {
    // An expired pointer locks to null and crosses as nil. Otherwise the locked pointer keeps the
    // object alive during the push.
    static void Push(LuaStack& stack, const std::weak_ptr<T>& object) { stack.Push(object.lock()); }
};

// Numbers and switches

template <LuaKind kind>
struct OfKind {
    static bool Is(LuaStack& stack, int index) { return stack.Kind(index) == kind; }
};

template <>
struct Converter<bool> : OfKind<LuaKind::Boolean> {
    static bool Get(LuaStack& stack, int index) { return stack.Boolean(index); }
    static void Push(LuaStack& stack, bool value) { stack.PushBoolean(value); }
};

template <std::floating_point T>
struct Converter<T> : OfKind<LuaKind::Number> {
    static T Get(LuaStack& stack, int index) { return static_cast<T>(stack.Number(index)); }
    static void Push(LuaStack& stack, T value) { stack.PushNumber(value); }
};

// Below 8 bytes each value fits a Lua number exactly. 64-bit integers do not: 2^53 + 1 would be
// rounded to 2^53, so they take their own path. bool is integral too, but its full specialisation
// comes first.
template <class T>
concept NarrowInteger = std::integral<T> && sizeof(T) < 8;
template <class T>
concept WideInteger = std::integral<T> && sizeof(T) == 8;

template <NarrowInteger T>
struct Converter<T> : OfKind<LuaKind::Number> {
    static T Get(LuaStack& stack, int index) {
        // Of a character the low 16 bits count.
        using Limits = std::numeric_limits<std::conditional_t<std::same_as<T, char16_t>, int, T>>;
        // A uint8_t is read with the limits 0 and 255. A char16_t gets the limits of int and is
        // then cut by the cast: 65601 is 65536 + 65 and gives 65, and -1 gives 65535.
        return static_cast<T>(stack.Integer(index, Limits::min(), Limits::max()));
    }
    static void Push(LuaStack& stack, T value) { stack.PushNumber(value); }
};

template <WideInteger T>
struct Converter<T> {
    static bool Is(LuaStack& stack, int index) { return stack.IsWideInteger(index); }
    static T Get(LuaStack& stack, int index) { return static_cast<T>(stack.WideInteger(index)); }
    static void Push(LuaStack& stack, T value) {
        // The bits travel unsigned with the sign noted beside them: -1 goes as 2^64 - 1 and
        // `true`, so nothing is lost.
        stack.PushWideInteger(static_cast<std::uint64_t>(value), std::is_signed_v<T>);
    }
};

template <class T>
concept Enumeration = std::is_enum_v<T>;

template <Enumeration T>
struct Converter<T> {
    static bool Is(LuaStack& stack, int index) { return stack.IsEnum(index, typeid(T)); }
    static T Get(LuaStack& stack, int index) { return static_cast<T>(stack.Enum(index, typeid(T))); }
    // The type goes along with the number, so that Is() and Get() can ask for this enumeration in
    // particular.
    static void Push(LuaStack& stack, T value) { stack.PushEnum(static_cast<std::int64_t>(value), typeid(T)); }
};

// Text and bytes

template <>
struct Converter<std::string_view> {
    static bool Is(LuaStack& stack, int index) {
        return stack.Kind(index) == LuaKind::String || stack.Kind(index) == LuaKind::Nil;
    }
    // The view owns nothing and must not outlive the text on the stack. The same holds for the
    // pointer and the span of bytes below, whereas std::string and the vector of bytes copy.
    static std::string_view Get(LuaStack& stack, int index) { return stack.Text(index); }
    static void Push(LuaStack& stack, std::string_view text) { stack.PushText(text); }
};

template <>
struct Converter<std::string> : Converter<std::string_view> {
    static std::string Get(LuaStack& stack, int index) { return std::string(stack.Text(index)); }
};

template <>
struct Converter<const char*> : Converter<std::string_view> {
    // The length is dropped, so for the receiver the text ends at its first zero byte.
    static const char* Get(LuaStack& stack, int index) { return stack.Text(index).data(); }
    static void Push(LuaStack& stack, const char* text) { text ? stack.PushText(text) : stack.PushNil(); }
};

// String literals have this type. "ab" is a char[3], and going on as a pointer keeps its closing
// zero out of the text.
template <std::size_t size>
struct Converter<char[size]> : Converter<const char*> {};

// A full specialisation, so it wins over the list form of std::span below, and bytes cross as text
// instead of as a table of numbers.
template <>
struct Converter<std::span<const std::uint8_t>> : Converter<std::string_view> {
    static std::span<const std::uint8_t> Get(LuaStack& stack, int index) {
        const std::string_view text = stack.Text(index);
        return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
    }
    static void Push(LuaStack& stack, std::span<const std::uint8_t> bytes) {
        stack.PushText({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
    }
};

template <>
struct Converter<std::vector<std::uint8_t>> : Converter<std::span<const std::uint8_t>> {
    static std::vector<std::uint8_t> Get(LuaStack& stack, int index) {
        const std::string_view text = stack.Text(index);
        return {text.begin(), text.end()};
    }
};

// What may be nil

template <>
struct Converter<std::nullptr_t> {
    static void Push(LuaStack& stack, std::nullptr_t) { stack.PushNil(); }
};

template <class T>
struct Converter<std::optional<T>> {
    static bool Is(LuaStack& stack, int index) { return stack.IsNull(index) || stack.Is<T>(index); }
    static std::optional<T> Get(LuaStack& stack, int index) {
        // Tested before T gets a say: text accepts nil as well, and an optional string should come
        // out absent.
        if (stack.IsNull(index)) return std::nullopt;
        return stack.Get<T>(index);
    }
    static void Push(LuaStack& stack, const std::optional<T>& value) { value ? stack.Push(*value) : stack.PushNil(); }
};

// Tables. Each crossing makes a copy.

template <class List>
struct ListConverter : OfKind<LuaKind::Table> {
    using Item = typename List::value_type;

    static List Get(LuaStack& stack, int index) {
        List list;
        const int size = stack.ListSize(index);
        for (int item = 1; item <= size; ++item) {
            stack.PushItem(index, item);
            // The item lies on top after the push, and popping it restores the height, so `index`
            // means the same table on every turn.
            list.push_back(stack.Get<Item>(stack.Top()));
            stack.Pop();
        }
        return list;
    }

    static void Push(LuaStack& stack, const List& list) {
        stack.PushTable(static_cast<int>(list.size()));
        int item = 0;
        for (const Item& value : list) {
            stack.Push(value);
            // Counts up before storing, because Lua lists start at 1: three items land at 1, 2 and
            // 3.
            stack.StoreItem(++item);
        }
    }
};

template <class T>
struct Converter<std::vector<T>> : ListConverter<std::vector<T>> {};
/// For results only: nothing would own the items of a parameter.
template <class T>
struct Converter<std::span<T>> : ListConverter<std::span<T>> {};

// Crosses outwards alone, as a list of two items. Without Is() and Get() it cannot be a parameter.
template <class First, class Second>
struct Converter<std::pair<First, Second>> {
    static void Push(LuaStack& stack, const std::pair<First, Second>& pair) {
        stack.PushTable(2);
        stack.Push(pair.first);
        stack.StoreItem(1);
        stack.Push(pair.second);
        stack.StoreItem(2);
    }
};

// The mapped type tells maps from sets, which have just a key type.
template <class T>
concept Map = requires {
    typename T::key_type;
    typename T::mapped_type;
};

template <Map T>
struct Converter<T> : OfKind<LuaKind::Table> {
    using Key = typename T::key_type;

    static T Get(LuaStack& stack, int index) {
        T map;
        stack.ListSize(index);
        // With the key at 2 and its value at 3, the copy of the key lands at 4. Popping two then
        // leaves the original key at 2, from which Next() goes on.
        for (stack.PushNil(); stack.Next(index); stack.Pop(2)) {
            // Reading a number as text changes it in place, which the walk must not see.
            const int value = stack.Top();
            stack.PushCopy(value - 1);
            // Keys that convert to the same Key overwrite each other: with text keys, 1 and "1"
            // become one member, and the one walked last stays.
            map[stack.Get<Key>(value + 1)] = stack.Get<typename T::mapped_type>(value);
        }
        return map;
    }

    static void Push(LuaStack& stack, const T& map) {
        stack.PushTable();
        for (const auto& [key, value] : map) {
            if constexpr (WideInteger<Key>) {
                // Scripts have to look such a key up as text: the key 5 is stored as "5", which
                // Lua keeps apart from the number 5.
                stack.PushText(std::to_string(key));
            } else {
                stack.Push<Key>(key);
            }
            stack.Push<typename T::mapped_type>(value);
            stack.StorePair();
        }
    }
};

/// A table with the fields x, y, z, w or r, g, b, a. Of a vector or a colour the last field may be left out.
template <class T>
struct FieldsConverter {
    static bool Is(LuaStack& stack, int index);
    static T Get(LuaStack& stack, int index);
    static void Push(LuaStack& stack, const T& value);
};

template <>
struct Converter<Vector2> : FieldsConverter<Vector2> {};
template <>
struct Converter<Vector3> : FieldsConverter<Vector3> {};
template <>
struct Converter<Vector4> : FieldsConverter<Vector4> {};
template <>
struct Converter<Quaternion> : FieldsConverter<Quaternion> {};
template <>
struct Converter<Color> : FieldsConverter<Color> {};

/// Any plain value: nil, a boolean, a number, text, or a table of those. A table with just the keys 1..n is a list.
template <>
struct Converter<Value> {
    // Lenient on purpose of overloads is not implied: a function passes here too, and Get() is
    // what refuses it.
    static bool Is(LuaStack& stack, int index) { return stack.Kind(index) != LuaKind::None; }
    static Value Get(LuaStack& stack, int index);
    static void Push(LuaStack& stack, const Value& value);
};

}  // namespace lua
}  // namespace engine
