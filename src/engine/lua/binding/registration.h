#pragma once

#include <initializer_list>

#include "engine/lua/binding/delegate.h"
#include "engine/lua/binding/glue.h"

namespace engine::lua {

struct ClassRecord;

/// The default of a parameter: nil, a boolean, a number, a value of an enumeration, or text.
struct DefaultValue {
    DefaultValue(std::nullptr_t) {}
    DefaultValue(bool value) : kind(LuaKind::Boolean), number(value) {}
    DefaultValue(int value) : kind(LuaKind::Number), number(value) {}
    DefaultValue(double value) : kind(LuaKind::Number), number(value) {}
    DefaultValue(const char* value) : kind(LuaKind::String), text(value) {}
    template <Enumeration T>
    DefaultValue(T value) : DefaultValue(static_cast<int>(value)) {}

    LuaKind kind = LuaKind::Nil;
    double number = 0;
    const char* text = nullptr;
};

/// What may follow a member's name: `{.defaults = {0.5, false}, .callback = "Tween.TweenCallback"}`.
struct Options {
    /// For the last parameters.
    std::initializer_list<DefaultValue> defaults = {};
    /// The callback type that the member takes or gives. It must be named unless it is the first one that was defined
    /// with that signature.
    const char* callback = nullptr;
};

/// Picks one of several overloads: `Function<Pick<void(int)>(&ListView::LoadData)>("LoadData")`.
template <class Signature, class Owner>
constexpr auto Pick(Signature Owner::*method) {
    return method;
}
template <class Signature>
constexpr auto Pick(Signature* function) {
    return function;
}

/// The half of Registration that needs no template.
class RegistrationBase {
protected:
    RegistrationBase(State& state, ClassRecord& record) : state(state), record(record) {}

    void AddFunction(std::string_view name, const Form& form, const Options& options);
    void AddNative(std::string_view name, LuaNativeFunction function, const Options& options);
    void AddConstructor(const Form& form);
    void AddGetter(std::string_view name, const Form& form, const Options& options);
    void AddSetter(std::string_view name, const Form& form, const Options& options);
    void AddConstant(std::string_view name, double value);

private:
    State& state;
    ClassRecord& record;
};

/// Adds members to a class, a static library or a module, one line each.
///
/// A member is a pointer to a method, field, function or variable, or a lambda without captures. A function or lambda
/// that takes the object first serves as a method. Checks and conversions follow from the types.
template <class T>
class Registration : RegistrationBase {
public:
    Registration(State& state, ClassRecord& record) : RegistrationBase(state, record) {}

    /// Adding a name again adds an overload; they are tried in this order.
    template <auto function>
    Registration& Function(std::string_view name, const Options& options = {}) {
        AddFunction(name, FormOf<T>(function), options);
        return *this;
    }
    template <class Lambda>
    Registration& Function(std::string_view name, Lambda lambda, const Options& options = {}) {
        AddFunction(name, FormOf<T>(+lambda), options);
        return *this;
    }

    /// A function that reads its arguments itself.
    Registration& Native(std::string_view name, LuaNativeFunction function, const Options& options = {}) {
        AddNative(name, function, options);
        return *this;
    }

    /// "New", which makes a shared object with the default constructor.
    Registration& New() {
        AddConstructor(FormOf<T>(+[] { return std::make_shared<T>(); }));
        return *this;
    }

    /// A field or a static variable, writable unless it is const; or a getter, which makes it read-only.
    template <auto member>
    Registration& Variable(std::string_view name, const Options& options = {}) {
        if constexpr (isField<decltype(member)>) {
            using Field = FieldGlue<T, decltype(member)>;
            if constexpr (Field::isWritable) AddSetter(name, Field::Setter(member), options);
        }
        return ReadOnly<member>(name, options);
    }
    template <auto getter, auto setter>
    Registration& Variable(std::string_view name, const Options& options = {}) {
        return ReadOnly<getter>(name, options).template WriteOnly<setter>(name, options);
    }

    template <auto member>
    Registration& ReadOnly(std::string_view name, const Options& options = {}) {
        if constexpr (isField<decltype(member)>) {
            AddGetter(name, FieldGlue<T, decltype(member)>::Getter(member), options);
        } else {
            AddGetter(name, FormOf<T>(member), options);
        }
        return *this;
    }
    template <auto setter>
    Registration& WriteOnly(std::string_view name, const Options& options = {}) {
        AddSetter(name, FormOf<T>(setter), options);
        return *this;
    }

    /// The halves of a variable as lambdas; those of a static variable do not take the object.
    template <class Lambda>
    Registration& Getter(std::string_view name, Lambda lambda, const Options& options = {}) {
        AddGetter(name, FormOf<T>(+lambda), options);
        return *this;
    }
    template <class Lambda>
    Registration& Setter(std::string_view name, Lambda lambda, const Options& options = {}) {
        AddSetter(name, FormOf<T>(+lambda), options);
        return *this;
    }

    Registration& Constant(std::string_view name, double value) {
        AddConstant(name, value);
        return *this;
    }

private:
    template <class Pointer>
    static constexpr bool isField =
        !std::is_member_function_pointer_v<Pointer> && !std::is_function_v<std::remove_pointer_t<Pointer>>;
};

}  // namespace engine::lua
