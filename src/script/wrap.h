#pragma once

#include "engine/lua/lua_vm.h"
#include "script/lua_binder.h"

/// Defines `<Name>Wrap::Register`, which the bind step runs at the place that lua_binder.cpp gives the name:
///
///     MIREL_WRAP(Door) {
///         vm.Class<Door, engine::Behaviour>("Door").Function<&Door::Open>("Open");
///     }
#define MIREL_WRAP(Name)                                                                  \
    struct Name##Wrap {                                                                   \
        static void Register(::engine::LuaVm& vm);                                        \
    };                                                                                    \
    static const ::LuaBinder::Announcement announced##Name{#Name, &Name##Wrap::Register}; \
    void Name##Wrap::Register(::engine::LuaVm& vm)

using engine::lua::Immortal;
using engine::lua::Pick;
