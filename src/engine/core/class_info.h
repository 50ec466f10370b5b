#pragma once

#include <string_view>
#include <typeinfo>

#include "engine/core/fields.h"

/// Makes a component or asset class known by name, so that it can be loaded, copied and looked up. One line in its
/// .cpp, inside its namespace: `MIREL_REGISTER(Door);`
#define MIREL_REGISTER(Class) \
    [[maybe_unused]] static const ::engine::ClassInfo& registered##Class = ::engine::ClassInfo::Register<Class>(#Class)

namespace engine {

/// A registered class.
struct ClassInfo {
    std::string_view name;
    const std::type_info* type;
    /// Makes an instance that is part of nothing yet; null for an abstract class.
    Object* (*create)();
    /// Whether an object is of this class or of one derived from it.
    bool (*isInstance)(const Object* object);
    const FieldList& (*fields)();

    /// Both give null for a class that is not registered.
    static const ClassInfo* Find(std::string_view name);
    static const ClassInfo* Find(const std::type_info& type);
    static const ClassInfo* Of(const Object& object) { return Find(typeid(object)); }

    /// Sets the stored fields of an object of exactly this class. Throws FieldError.
    void Load(Object& object, const Value& value, LoadContext& context) const;
    void Copy(Object& to, const Object& from, const CopyContext& context) const;

    template <std::derived_from<Object> T>
    static const ClassInfo& Register(std::string_view name) {
        ClassInfo info{name, &typeid(T), nullptr,
                       [](const Object* object) { return dynamic_cast<const T*>(object) != nullptr; }, &FieldsOf<T>};
        if constexpr (std::is_default_constructible_v<T>) info.create = []() -> Object* { return new T; };
        return Add(info);
    }

private:
    static const ClassInfo& Add(const ClassInfo& info);
};

/// The registered name of an object's class, or else the compiler's; for messages.
std::string ClassNameOf(const Object& object);
std::string ClassNameOf(const std::type_info& type);

}  // namespace engine
