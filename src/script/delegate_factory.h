#pragma once

#include "engine/lua/lua_vm.h"

/// The callback types that script functions can become. The checks, conversions and targets of each type follow from
/// its signature; see engine::LuaDelegate.
namespace DelegateFactory {

using Delegate = engine::LuaDelegate::Pointer;

/// Defines the types in a state. Doing so again changes nothing.
void Init(engine::LuaVm& vm);
void Register(engine::LuaVm& vm);

/// Adds the constructors that belong directly in this module, which must be the open one.
void AddConstructors(engine::LuaVm& vm, std::string_view module);

/// Each throws LuaError for a type that is not defined. An absent function gives the type's no-op.
Delegate CreateDelegate(engine::LuaVm& vm, std::string_view type, const engine::LuaFunctionRef& func);
Delegate CreateDelegate(engine::LuaVm& vm, std::string_view type, const engine::LuaFunctionRef& func,
                        const engine::LuaTableRef& self);

/// Each gives a new list. Nothing is released: a function lives until its last callback is gone.
Delegate RemoveDelegate(const Delegate& obj, const engine::LuaFunctionRef& func);
Delegate RemoveDelegate(const Delegate& obj, const Delegate& dg);

}  // namespace DelegateFactory
