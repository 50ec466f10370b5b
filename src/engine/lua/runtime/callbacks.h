#pragma once

#include <map>
#include <set>
#include <tuple>

#include "engine/lua/binding/delegate.h"

namespace engine::lua {

/// The callback types of one state, and the targets that were made from its functions.
class Callbacks {
public:
    using TypePointer = std::shared_ptr<const LuaCallbackType>;

    void Define(LuaCallbackType type);
    int TypeCount() const { return static_cast<int>(types.size()); }
    /// In the order of their definition.
    const std::vector<TypePointer>& Types() const { return types; }
    /// Both throw LuaError for a type that is not defined. Without a name, the first type of the signature serves.
    TypePointer Type(std::string_view name) const;
    TypePointer TypeFor(const std::type_info& signature, const char* name) const;
    /// A copy of a name that lives as long as the state.
    const char* Intern(std::string_view name) { return names.emplace(name).first->c_str(); }

    /// The living target of this function and table, or a new one.
    std::shared_ptr<const LuaCallbackDelegate> TargetFor(const LuaCallbackType& type, const LuaFunctionRef& func,
                                                         const LuaTableRef& self, bool withSelf);
    void DropDeadTargets();

    /// Parts the types from their no-ops, which hold them in turn.
    void Clear();

private:
    /// The registry indices of function and table, and whether the table is passed.
    using Key = std::tuple<int, int, bool>;

    std::vector<TypePointer> types;
    std::set<std::string> names;
    std::map<Key, std::weak_ptr<const LuaCallbackDelegate>> targets;
    std::size_t sweepAtSize = 0;
};

}  // namespace engine::lua
