/*
 * Loads stored values into described fields and copies those fields between objects. FieldList
 * finds the field for each key, and its load function leads through Stored to a plain loader, a
 * reference or a nested FieldList. Errors travel the other way: each field or list item that a
 * FieldError passes through puts its own name or index in front, so the message ends with the
 * whole path.
 */
#include "engine/core/fields.h"

#include <fmt/core.h>

#include <algorithm>

#include "engine/core/class_info.h"
#include "engine/core/component.h"

namespace engine {
namespace {

/// Reads a list of `least` to N numbers over the given defaults.
template <std::size_t N>
std::array<float, N> Numbers(const Value& value, std::size_t least = N, std::array<float, N> numbers = {}) {
    if (!value.IsList() || value.Size() < least || value.Size() > N) {
        throw FieldError(least == N ? fmt::format("expected {} numbers", N)
                                    : fmt::format("expected {} to {} numbers", least, N));
    }
    // Numbers that the value does not give keep their defaults.
    for (std::size_t i = 0; i < value.Size(); ++i) detail::LoadPlain(numbers[i], value.At(i));
    return numbers;
}

/// For the types that are nothing but floats.
template <class M>
void LoadFloats(M& field, const Value& value) {
    // The count follows from the type's size: one of three floats takes exactly 3 numbers, in the
    // order of its members in memory.
    field = std::bit_cast<M>(Numbers<sizeof(M) / sizeof(float)>(value));
}

}  // namespace

// The base class is initialised first, so `why` and `where` are read for the message before they
// are moved from.
FieldError::FieldError(std::string why, std::string where)
    : std::runtime_error(where.empty() ? why : where + ": " + why), reason(std::move(why)), path(std::move(where)) {}

// Builds the path from the inside out: "speed" inside "[3]" gives "[3].speed", and that inside
// "rows" gives "rows[3].speed", as no dot goes before a bracket.
FieldError FieldError::Inside(std::string_view field) const {
    return FieldError(reason, fmt::format("{}{}{}", field, path.empty() || path.starts_with('[') ? "" : ".", path));
}

Object* LoadContext::Resolve(const Value&, bool (*)(const Object*), const std::type_info&) {
    throw FieldError("no reference can be stored here");
}

void LoadContext::OnUnknownField(std::string_view name) {
    throw FieldError("unknown field", std::string(name));
}

void FieldList::Load(void* record, const Value& value, LoadContext& context) const {
    if (!value.IsRecord()) throw FieldError("expected a record");
    // Fields are set one by one, so those before a faulty one keep their new values when the error
    // leaves. If an override of OnUnknownField returns, loading goes on with the next key.
    for (std::size_t i = 0; i < value.Size(); ++i) {
        const std::string& name = value.Keys()[i];
        if (!LoadField(record, name, value.At(i), context)) context.OnUnknownField(name);
    }
}

bool FieldList::LoadField(void* record, std::string_view name, const Value& value, LoadContext& context) const {
    // The class's own fields come before those of its bases, so on a load a field hides one of the
    // same name in a base.
    for (const Field& field : fields) {
        if (field.name != name) continue;
        try {
            field.load(static_cast<char*>(record) + field.offset, value, context);
        } catch (const FieldError& error) {
            throw error.Inside(name);
        }
        return true;
    }
    // Outside the try block above, so a name enters the path once, at the class that owns the
    // field. The upcast is needed because a base's offsets count from the start of that base,
    // which may lie further in.
    return std::any_of(bases.begin(), bases.end(), [&](const Base& base) {
        return base.fields->LoadField(base.upcast(record), name, value, context);
    });
}

void FieldList::Copy(void* to, const void* from, const CopyContext& context) const {
    // The const_cast only serves the signature of upcast, which shifts the address; the source
    // goes on as const.
    for (const Base& base : bases) base.fields->Copy(base.upcast(to), base.upcast(const_cast<void*>(from)), context);
    for (const Field& field : fields) {
        field.copy(static_cast<char*>(to) + field.offset, static_cast<const char*>(from) + field.offset, context);
    }
}

namespace detail {

void LoadPlain(bool& field, const Value& value) {
    if (!value.IsBool()) throw FieldError("expected true or false");
    field = value.AsBool();
}

void LoadPlain(double& field, const Value& value) {
    if (!value.IsNumber()) throw FieldError("expected a number");
    field = value.AsReal();
}

void LoadPlain(float& field, const Value& value) {
    double number = 0;
    LoadPlain(number, value);
    // JSON has no infinity, so any number beyond a float's range stands for it.
    const bool fits = std::abs(number) <= std::numeric_limits<float>::max();
    // So 1e39 gives infinity and -1e39 minus infinity.
    field = fits ? static_cast<float>(number) : number < 0 ? -kInfinity : kInfinity;
}

void LoadPlain(std::string& field, const Value& value) {
    if (!value.IsText()) throw FieldError("expected a text");
    field = value.AsText();
}

void LoadPlain(Value& field, const Value& value) {
    field = value;
}

void LoadPlain(Vector2& field, const Value& value) {
    LoadFloats(field, value);
}

void LoadPlain(Vector3& field, const Value& value) {
    LoadFloats(field, value);
}

void LoadPlain(Vector4& field, const Value& value) {
    LoadFloats(field, value);
}

void LoadPlain(Matrix4& field, const Value& value) {
    LoadFloats(field, value);
}

void LoadPlain(Rect& field, const Value& value) {
    LoadFloats(field, value);
}

void LoadPlain(Bounds& field, const Value& value) {
    LoadFloats(field, value);
}

void LoadPlain(Quaternion& field, const Value& value) {
    const auto [x, y, z, w] = Numbers<4>(value, 3);
    // The size decides and not w, which is 0 both when it is left out and when it is stored as 0.
    field = Normalized(value.Size() == 3 ? Quaternion::Euler(x, y, z) : Quaternion{x, y, z, w});
}

void LoadPlain(Color& field, const Value& value) {
    if (!value.IsText()) {
        // Three numbers keep the default 1 as the fourth, so [1, 0.5, 0] is opaque.
        field = std::bit_cast<Color>(Numbers<4>(value, 3, {0, 0, 0, 1}));
    } else if (const std::optional<Color> color = ParseHexColor(value.AsText())) {
        field = *color;
    } else {
        throw FieldError("expected a colour such as \"#ff8800\"");
    }
}

void LoadPlain(Color32& field, const Value& value) {
    Color color;
    LoadPlain(color, value);
    field = ToColor32(color);
}

void LoadPlain(Curve& field, const Value& value) {
    field = {};
    // Tangents that are left out are 0: the key [1, 5] becomes time 1, value 5 and two flat
    // tangents.
    for (const Value& key : ListItems(value)) field.AddKey(std::bit_cast<Keyframe>(Numbers<4>(key, 2)));
}

std::int64_t LoadInteger(const Value& value, std::int64_t min, std::uint64_t max) {
    const std::int64_t number = value.AsInteger();
    // No integer equals 2.5, so the comparison refuses it whatever AsInteger makes of it.
    if (!value.IsNumber() || value.AsReal() != static_cast<double>(number)) throw FieldError("expected a whole number");
    // `max` is unsigned to hold the limit of the widest unsigned type, so only a positive number
    // may be compared with it. Cast to unsigned, -5 would be huge and fail for a signed 8-bit
    // field, whose range is -128 to 127.
    if (number < min || (number > 0 && static_cast<std::uint64_t>(number) > max)) {
        throw FieldError(fmt::format("{} is outside {}..{}", number, min, max));
    }
    return number;
}

Object* LoadReference(const Value& value, LoadContext& context, bool (*fits)(const Object*),
                      const std::type_info& kind) {
    Object* named = value.IsNull() ? nullptr : context.Resolve(value, fits, kind);
    // What is returned is null or has passed `fits`, and Stored<Ref<T>> relies on that for its
    // static_cast.
    if (!named || fits(named)) return named;

    auto* object = dynamic_cast<SceneObject*>(named);
    // A reference to a component also stands for its object, so the search covers the object
    // itself and then its components, of which the first that fits is taken.
    if (const auto* component = dynamic_cast<Component*>(named)) object = &component->Owner();
    if (object) {
        if (fits(object)) return object;
        const auto found = std::find_if(object->Components().begin(), object->Components().end(), fits);
        if (found != object->Components().end()) return *found;
    }
    throw FieldError(fmt::format("'{}' ({}) is not what this field refers to", named->Name(), ClassNameOf(*named)));
}

const std::vector<Value>& ListItems(const Value& value, std::optional<std::size_t> size) {
    if (!value.IsList()) throw FieldError("expected a list");
    if (size && value.Size() != *size) throw FieldError(fmt::format("expected {} items", *size));
    return value.Items();
}

void RethrowInsideItem(const FieldError& error, std::size_t index) {
    // The brackets matter: Inside looks for a leading '[' to leave out the dot between a list's
    // name and the index.
    throw error.Inside(fmt::format("[{}]", index));
}

}  // namespace detail
}  // namespace engine
