#pragma once

#include <array>
#include <bit>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/value.h"
#include "engine/math/color.h"
#include "engine/math/curve.h"
#include "engine/math/shapes.h"

// A class lists its stored fields once, in `static void Describe(engine::Fields<T>& fields)`. That list serves both
// loading and copying. A field may be a bool, number, enumeration, std::string, vector, rotation, matrix, colour, Rect,
// Bounds, Curve, Value or Ref; a record with a Describe of its own; or a std::vector, std::array, std::optional or
// std::shared_ptr of any of these. Specialise Stored for anything else.

namespace engine {

/// A stored value that does not fit its field. Reads as "rows[3].speed: expected a number".
class FieldError : public std::runtime_error {
public:
    explicit FieldError(std::string reason, std::string path = {});
    /// The same fault, seen from one level further out.
    FieldError Inside(std::string_view field) const;

private:
    std::string reason;
    std::string path;
};

/// What loading needs from its surroundings.
class LoadContext {
public:
    virtual ~LoadContext() = default;

    /// The object that a stored reference names, or null to leave the field empty. Where a name is
    /// ambiguous, `fits` tells what the field can take, and `kind` is its class for messages. May throw FieldError.
    virtual Object* Resolve(const Value& reference, bool (*fits)(const Object*), const std::type_info& kind);
    /// Throws FieldError unless overridden.
    virtual void OnUnknownField(std::string_view name);
};

/// Leads from the objects of a tree that is being copied to their copies.
class CopyContext {
public:
    virtual ~CopyContext() = default;

    /// What lies outside the tree stands for itself.
    virtual Object* Counterpart(Object* original) const { return original; }
};

/// The described fields of one class, without its type.
class FieldList {
public:
    struct Field {
        std::string_view name;
        std::ptrdiff_t offset;
        void (*load)(void* field, const Value& value, LoadContext& context);
        void (*copy)(void* to, const void* from, const CopyContext& context);
    };
    struct Base {
        const FieldList* fields;
        void* (*upcast)(void* derived);
    };

    /// Sets the fields that the record `value` names; the others keep what they have. Throws FieldError.
    void Load(void* record, const Value& value, LoadContext& context) const;
    void Copy(void* to, const void* from, const CopyContext& context) const;

    std::vector<Base> bases;
    std::vector<Field> fields;

private:
    bool LoadField(void* record, std::string_view name, const Value& value, LoadContext& context) const;
};

template <class T>
const FieldList& FieldsOf();

/// How a field of type M is loaded and copied. The general case is a record that describes itself.
template <class M>
struct Stored {
    static_assert(
        requires { &M::Describe; }, "this type cannot be stored: give it a Describe or specialise Stored");

    static void Load(M& field, const Value& value, LoadContext& context) { FieldsOf<M>().Load(&field, value, context); }
    static void Copy(M& to, const M& from, const CopyContext& context) { FieldsOf<M>().Copy(&to, &from, context); }
};

/// What Describe is handed.
template <class T>
class Fields {
public:
    explicit Fields(FieldList& target) : list(target) {}

    /// `name` must be a literal.
    template <class M, class Owner>
    Fields& Add(std::string_view name, M Owner::*member) {
        // On our platforms a pointer to a data member is its offset.
        const auto offset = std::bit_cast<std::ptrdiff_t>(static_cast<M T::*>(member));
        list.fields.push_back({name, offset, &LoadAs<M>, &CopyAs<M>});
        return *this;
    }

    /// Takes over the fields of a base class. A class without a Describe of its own has its base's anyway.
    template <class B>
    Fields& Base() {
        list.bases.push_back(
            {&FieldsOf<B>(), [](void* self) -> void* { return static_cast<B*>(static_cast<T*>(self)); }});
        return *this;
    }

private:
    template <class M>
    static void LoadAs(void* field, const Value& value, LoadContext& context) {
        Stored<M>::Load(*static_cast<M*>(field), value, context);
    }
    template <class M>
    static void CopyAs(void* to, const void* from, const CopyContext& context) {
        Stored<M>::Copy(*static_cast<M*>(to), *static_cast<const M*>(from), context);
    }

    FieldList& list;
};

namespace detail {

template <class T, class Described>
void RunDescribe(Fields<T>& fields, void (*describe)(Fields<Described>&)) {
    if constexpr (std::same_as<T, Described>) {
        describe(fields);
    } else {
        fields.template Base<Described>();
    }
}

// Vectors, rectangles and matrices are lists of numbers; a rotation has three Euler angles or four components; a colour
// is "#rrggbb[aa]" or three or four numbers; a curve is a list of [time, value, in tangent, out tangent].
void LoadPlain(bool& field, const Value& value);
void LoadPlain(float& field, const Value& value);
void LoadPlain(double& field, const Value& value);
void LoadPlain(std::string& field, const Value& value);
void LoadPlain(Value& field, const Value& value);
void LoadPlain(Vector2& field, const Value& value);
void LoadPlain(Vector3& field, const Value& value);
void LoadPlain(Vector4& field, const Value& value);
void LoadPlain(Quaternion& field, const Value& value);
void LoadPlain(Matrix4& field, const Value& value);
void LoadPlain(Color& field, const Value& value);
void LoadPlain(Color32& field, const Value& value);
void LoadPlain(Rect& field, const Value& value);
void LoadPlain(Bounds& field, const Value& value);
void LoadPlain(Curve& field, const Value& value);

std::int64_t LoadInteger(const Value& value, std::int64_t min, std::uint64_t max);
/// The object that `value` names, or the component or scene object beside it that passes `fits`.
Object* LoadReference(const Value& value, LoadContext& context, bool (*fits)(const Object*),
                      const std::type_info& kind);
/// Checks that `value` is a list, of `size` items if that is given.
const std::vector<Value>& ListItems(const Value& value, std::optional<std::size_t> size = {});
[[noreturn]] void RethrowInsideItem(const FieldError& error, std::size_t index);

template <class M>
void LoadItem(M& item, const std::vector<Value>& values, std::size_t index, LoadContext& context) {
    try {
        Stored<M>::Load(item, values[index], context);
    } catch (const FieldError& error) {
        RethrowInsideItem(error, index);
    }
}

}  // namespace detail

template <class T>
const FieldList& FieldsOf() {
    static const FieldList* const list = [] {
        auto* described = new FieldList;
        if constexpr (requires { &T::Describe; }) {
            Fields<T> fields(*described);
            detail::RunDescribe(fields, &T::Describe);
        }
        return described;
    }();
    return *list;
}

/// A base for the Stored of a type that holds no references.
template <class M>
struct CopiedAsIs {
    static void Copy(M& to, const M& from, const CopyContext&) { to = from; }
};

template <class M>
requires requires(M& field, const Value& value) {
    detail::LoadPlain(field, value);
}
struct Stored<M> : CopiedAsIs<M> {
    static void Load(M& field, const Value& value, LoadContext&) { detail::LoadPlain(field, value); }
};

template <class M>
requires((std::is_integral_v<M> && !std::same_as<M, bool>) || std::is_enum_v<M>) struct Stored<M> : CopiedAsIs<M> {
    static void Load(M& field, const Value& value, LoadContext&) {
        using Int =
            typename std::conditional_t<std::is_enum_v<M>, std::underlying_type<M>, std::type_identity<M>>::type;
        field = static_cast<M>(
            detail::LoadInteger(value, std::numeric_limits<Int>::min(), std::numeric_limits<Int>::max()));
    }
};

template <class T>
struct Stored<Ref<T>> {
    static void Load(Ref<T>& field, const Value& value, LoadContext& context) {
        const auto fits = [](const Object* object) { return dynamic_cast<const T*>(object) != nullptr; };
        field = static_cast<T*>(detail::LoadReference(value, context, fits, typeid(T)));
    }
    static void Copy(Ref<T>& to, const Ref<T>& from, const CopyContext& context) {
        to = static_cast<T*>(context.Counterpart(from.Get()));
    }
};

template <class M>
struct Stored<std::vector<M>> {
    static void Load(std::vector<M>& field, const Value& value, LoadContext& context) {
        const std::vector<Value>& values = detail::ListItems(value);
        field.clear();
        field.reserve(values.size());
        for (std::size_t i = 0; i < values.size(); ++i) {
            M item{};
            detail::LoadItem(item, values, i, context);
            field.push_back(std::move(item));
        }
    }
    static void Copy(std::vector<M>& to, const std::vector<M>& from, const CopyContext& context) {
        to.clear();
        to.reserve(from.size());
        for (const M& original : from) {
            M item{};
            Stored<M>::Copy(item, original, context);
            to.push_back(std::move(item));
        }
    }
};

template <class M, std::size_t N>
struct Stored<std::array<M, N>> {
    static void Load(std::array<M, N>& field, const Value& value, LoadContext& context) {
        const std::vector<Value>& values = detail::ListItems(value, N);
        for (std::size_t i = 0; i < N; ++i) detail::LoadItem(field[i], values, i, context);
    }
    static void Copy(std::array<M, N>& to, const std::array<M, N>& from, const CopyContext& context) {
        for (std::size_t i = 0; i < N; ++i) Stored<M>::Copy(to[i], from[i], context);
    }
};

template <class M>
struct Stored<std::optional<M>> {
    static void Load(std::optional<M>& field, const Value& value, LoadContext& context) {
        field.reset();
        if (!value.IsNull()) Stored<M>::Load(field.emplace(), value, context);
    }
    static void Copy(std::optional<M>& to, const std::optional<M>& from, const CopyContext& context) {
        to.reset();
        if (from) Stored<M>::Copy(to.emplace(), *from, context);
    }
};

/// A copy gets a record of its own.
template <class M>
struct Stored<std::shared_ptr<M>> {
    using Record = std::remove_const_t<M>;

    static void Load(std::shared_ptr<M>& field, const Value& value, LoadContext& context) {
        auto record = value.IsNull() ? nullptr : std::make_shared<Record>();
        if (record) Stored<Record>::Load(*record, value, context);
        field = std::move(record);
    }
    static void Copy(std::shared_ptr<M>& to, const std::shared_ptr<M>& from, const CopyContext& context) {
        auto record = from ? std::make_shared<Record>() : nullptr;
        if (record) Stored<Record>::Copy(*record, *from, context);
        to = std::move(record);
    }
};

}  // namespace engine
