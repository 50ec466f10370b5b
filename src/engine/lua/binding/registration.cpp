/*
 * Turns each declared member into an overload, its form joined with its defaults and callback
 * name, and stores it in the class record; functions and constructors gather overloads in the
 * order added, while natives, getters and setters are assigned a single one.
 */
#include "engine/lua/binding/registration.h"

#include "engine/lua/runtime/state.h"

namespace engine::lua {
namespace {

Member::Overload OverloadOf(const Form& form, const Options& options) {
    return {form, options.defaults, options.callback};
}

int CallNative(LuaStack& stack, const Code& code) {
    return code.As<LuaNativeFunction>()(stack);
}

// The code holds the bytes of the number itself, not a pointer, so it must be read back as the
// double that AddConstant stored.
int PushConstant(LuaStack& stack, const Code& code) {
    stack.PushNumber(code.As<double>());
    return 1;
}

}  // namespace

void RegistrationBase::AddFunction(std::string_view name, const Form& form, const Options& options) {
    state.classes.Function(record, name, Member::Role::Function).overloads.push_back(OverloadOf(form, options));
}

void RegistrationBase::AddNative(std::string_view name, LuaNativeFunction function, const Options& options) {
    // The form carries no tests or types, because the function reads its own arguments.
    state.classes.Function(record, name, Member::Role::Native).overloads = {
        OverloadOf({&CallNative, Code(function)}, options)};
}

void RegistrationBase::AddConstructor(const Form& form) {
    state.classes.Function(record, "New", Member::Role::Constructor).overloads.push_back(OverloadOf(form, {}));
}

void RegistrationBase::AddGetter(std::string_view name, const Form& form, const Options& options) {
    state.classes.Variable(record, name).getter.overloads = {OverloadOf(form, options)};
}

void RegistrationBase::AddSetter(std::string_view name, const Form& form, const Options& options) {
    state.classes.Variable(record, name).setter.overloads = {OverloadOf(form, options)};
}

void RegistrationBase::AddConstant(std::string_view name, double value) {
    // Only a getter is added, so 2.5 is pushed anew on each read and this call gives scripts no
    // way to write it.
    AddGetter(name, {&PushConstant, Code(value)}, {});
}

}  // namespace engine::lua
