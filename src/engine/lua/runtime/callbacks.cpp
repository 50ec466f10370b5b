/*
 * Keeps the callback types of a state and finds them by name or signature, and hands out the
 * targets that stand for script functions. Types are kept in a plain list, where the first match
 * wins. Targets are held weakly, so one lasts only while somebody else uses it.
 */
#include "engine/lua/runtime/callbacks.h"

#include <fmt/core.h>

#include "engine/lua/runtime/classes.h"

namespace engine::lua {
namespace {

[[noreturn]] void ThrowUnknownType(std::string_view name) {
    throw LuaError(fmt::format("Delegate {0} not register", name));
}

}  // namespace

void Callbacks::Define(LuaCallbackType type) {
    for (const TypePointer& known : types) {
        // A name that is already known keeps its first definition, and the new one is dropped
        // without an error, even if its signature differs.
        if (known->name == type.name) return;
    }
    types.push_back(std::make_shared<const LuaCallbackType>(std::move(type)));
}

Callbacks::TypePointer Callbacks::Type(std::string_view name) const {
    for (const TypePointer& type : types) {
        if (type->name == name) return type;
    }
    ThrowUnknownType(name);
}

Callbacks::TypePointer Callbacks::TypeFor(const std::type_info& signature, const char* name) const {
    if (name) {
        TypePointer named = Type(name);
        if (*named->signature == signature) return named;
        throw LuaError(fmt::format("{} does not have the member's {}", name, Demangle(signature)));
    }
    for (const TypePointer& type : types) {
        if (*type->signature == signature) return type;
    }
    ThrowUnknownType(Demangle(signature));
}

std::shared_ptr<const LuaCallbackDelegate> Callbacks::TargetFor(const LuaCallbackType& type, const LuaFunctionRef& func,
                                                                const LuaTableRef& self, bool withSelf) {
    // The limit starts at 0, so the first call sweeps an empty map and raises it to 64.
    if (targets.size() >= sweepAtSize) DropDeadTargets();

    // A missing key gives an empty pointer, which is filled below just like one whose target has
    // died.
    std::weak_ptr<const LuaCallbackDelegate>& known = targets[{func.RegistryIndex(), self.RegistryIndex(), withSelf}];
    if (auto target = known.lock()) {
        // A target carries one signature, so a living one cannot serve a type with other
        // parameters.
        if (*target->signature == *type.signature) return target;
        throw LuaError(fmt::format("cannot make a {}: the function is in use with other parameters", type.name));
    }
    auto target = std::make_shared<LuaCallbackDelegate>();
    target->func = func;
    target->self = self;
    target->withSelf = withSelf;
    target->signature = type.signature;
    known = target;
    return target;
}

void Callbacks::DropDeadTargets() {
    std::erase_if(targets, [](const auto& entry) { return entry.second.expired(); });
    // With 100 targets left, the next sweep waits for 264 entries, which keeps the cost per call
    // low as the map grows.
    sweepAtSize = 2 * targets.size() + 64;
}

void Callbacks::Clear() {
    // Has to happen before the list is cleared: clearing only gives up the list's own references,
    // and the cycle would keep the types alive.
    for (const TypePointer& type : types) type->noOp = nullptr;
    types.clear();
    targets.clear();
}

}  // namespace engine::lua
