/*
 * Turns what is registered in a Lua state into a plain description of its tables, members,
 * enumerations and callback types. Describe first lets a TreeNamer walk the tree, so that every
 * reachable record has its path before any signature is written. Each form is a row of type
 * functions, with the result in slot 0 and the parameters after it; calling one with the namer
 * gives the name to print. While a member is written, the namer's `preferred` holds that member's
 * callback type, and it has to be null again before the next one.
 */
#include <fmt/format.h>

#include <algorithm>
#include <lua.hpp>
#include <queue>

#include "engine/lua/lua_vm.h"
#include "engine/lua/runtime/state.h"

namespace engine {
namespace {

using lua::ClassRecord;
using lua::TypeNote;

/// Names classes and enumerations by their first place in the tree, found breadth first, so the shortest wins.
class TreeNamer final : public lua::TypeNamer {
public:
    explicit TreeNamer(lua::State& state) : state(state) {
        std::queue<std::pair<const ClassRecord*, std::string>> open;
        open.push({&state.classes.Root(), ""});
        while (!open.empty()) {
            // The pair is copied, not bound by reference, because pop destroys the front element
            // while the path is still needed.
            const auto [record, path] = open.front();
            open.pop();
            for (const auto& [name, child] : record->children) {
                const std::string childPath = path.empty() ? name : path + "." + name;
                // A record met again keeps its first path, gets the new one as an alias and is not
                // queued again. So the walk ends even if records contain each other, and what lies
                // below an alias is listed under one path only.
                const auto [place, isNew] = paths.try_emplace(child, childPath);
                if (!isNew) {
                    aliases[child].push_back(childPath);
                    continue;
                }
                order.push_back(child);
                // The keys are demangled text because a parameter only brings the type_info of a
                // pointer, from which the standard library cannot give that of the pointee.
                // Pointee cuts the star off the name instead, so that "Unit*" finds the class
                // stored as "Unit".
                if (child->type) byType.try_emplace(lua::Demangle(*child->type), childPath);
                if (child->enumeration) byType.try_emplace(lua::Demangle(*child->enumeration), childPath);
                open.push({child, childPath});
            }
        }
    }

    std::string Name(const std::type_info& pointer) const override { return NameOf(Pointee(pointer)); }

    /// The compiler's name of what a pointer points to.
    static std::string Pointee(const std::type_info& pointer) {
        std::string name = lua::Demangle(pointer);
        if (name.ends_with('*')) name.pop_back();
        return name;
    }

    std::string NameOf(const std::string& compilerName) const {
        const auto found = byType.find(compilerName);
        return found == byType.end() ? compilerName : found->second;
    }

    // Several callback types may share a signature, so the member's own choice comes first, and
    // then the first defined type that fits, as in Callbacks::TypeFor.
    std::string CallbackName(const std::type_info& signature) const override {
        if (preferred) return preferred;
        for (const auto& type : state.callbacks.Types()) {
            if (*type->signature == signature) return type->name;
        }
        return "callback " + lua::Demangle(signature);
    }

    // The root has no entry in `paths`, and at() throws for it; Describe therefore leaves the
    // root's path empty instead of asking.
    std::string PathOf(const ClassRecord& record) const { return paths.at(&record); }

    lua::State& state;
    /// The callback type that the member being described names.
    const char* preferred = nullptr;
    std::vector<const ClassRecord*> order;
    std::map<const ClassRecord*, std::string> paths;
    std::map<const ClassRecord*, std::vector<std::string>> aliases;
    /// By the compiler's name.
    std::map<std::string, std::string> byType;
};

std::string DefaultText(const lua::DefaultValue& value) {
    switch (value.kind) {
        case LuaKind::Boolean:
            return value.number != 0 ? "true" : "false";
        case LuaKind::Number:
            return fmt::format("{}", value.number);
        case LuaKind::String:
            return fmt::format("\"{}\"", value.text);
        default:
            return "nil";
    }
}

/// Whether the object a form takes first is one of this class, so that the scripts call it with a colon.
bool TakesObject(const ClassRecord& record, const TypeNote& first) {
    if (!first.handle) return false;
    const std::string pointee = TreeNamer::Pointee(*first.handle);
    // The bases count too: a function registered on a derived class but written for a pointer to
    // its base is still called with a colon.
    for (const ClassRecord* each = &record; each; each = each->base) {
        if (each->type && lua::Demangle(*each->type) == pointee) return true;
    }
    return false;
}

bool IsMethod(const ClassRecord& record, const lua::Member::Overload& overload, TreeNamer& namer) {
    // Slot 1 is the first parameter and exists only from two entries on. Modules have no type, so
    // their functions are never methods.
    const auto& types = overload.form.types;
    return record.type && types.size() >= 2 && TakesObject(record, types[1](namer));
}

// Out parameters appear twice, among the parameters and among the results. With the slots number,
// Unit, string and an out number, and the object skipped, the text is "(string, out number) ->
// number, number".
std::string FormText(const lua::Member::Overload& overload, bool skipObject, TreeNamer& namer) {
    // Has to be set before the first type function runs, since CallbackName reads it during those
    // calls.
    namer.preferred = overload.callbackType;
    const auto& types = overload.form.types;
    std::vector<std::string> parameters;
    std::vector<std::string> results;
    // An empty name in the result slot means that nothing is returned, so the arrow is left out
    // unless there are out parameters.
    if (const std::string result = types[0](namer).name; !result.empty()) results.push_back(result);
    for (std::size_t i = skipObject ? 2 : 1; i < types.size(); ++i) {
        const TypeNote note = types[i](namer);
        parameters.push_back(note.out ? "out " + note.name : note.name);
        if (note.out) results.push_back(note.name);
    }
    // Defaults belong to the last parameters: with three parameters and two defaults, the first
    // default goes to index 1. The minimum keeps the unsigned subtraction from wrapping when there
    // are more defaults than parameters.
    const std::size_t firstDefault = parameters.size() - std::min(parameters.size(), overload.defaults.size());
    for (std::size_t i = firstDefault; i < parameters.size(); ++i) {
        parameters[i] += " = " + DefaultText(overload.defaults[i - firstDefault]);
    }
    namer.preferred = nullptr;
    std::string text = "(" + fmt::format("{}", fmt::join(parameters, ", ")) + ")";
    if (!results.empty()) text += " -> " + fmt::format("{}", fmt::join(results, ", "));
    return text;
}

LuaApi::Member FunctionOf(const ClassRecord& record, const lua::Member& member, TreeNamer& namer) {
    LuaApi::Member described{member.name};
    switch (member.role) {
        case lua::Member::Role::Constructor:
            described.kind = LuaApi::Kind::Constructor;
            break;
        // A native function reads the Lua stack itself and has no parameter types to list. If its
        // first overload names a callback type, the form shows that type as the result of passing
        // a function and an optional table.
        case lua::Member::Role::Native: {
            described.kind = LuaApi::Kind::Native;
            const char* type = member.overloads.empty() ? nullptr : member.overloads[0].callbackType;
            described.forms.push_back({type ? fmt::format("(function, self?) -> {}", type) : "(...)"});
            return described;
        }
        default:
            described.kind = LuaApi::Kind::Function;
    }
    for (const lua::Member::Overload& overload : member.overloads) {
        // Has to come before FormText, which reads slot 0 without a check.
        if (overload.form.types.empty()) {
            described.forms.push_back({"(...)"});
            continue;
        }
        const bool onObject = IsMethod(record, overload, namer);
        described.forms.push_back({FormText(overload, onObject, namer), onObject});
    }
    return described;
}

/// The value of a constant, read as a script reads it.
std::string ConstantText(lua::State& state, const ClassRecord& record, const std::string& name) {
    // Enumeration tables are answered from the registered values by name; if none matches, the Lua
    // table is read like that of any other record.
    if (record.enumeration) {
        for (const auto& [key, value] : state.enums.All()) {
            if (key.first == *record.enumeration && value->name == name) return std::to_string(value->number);
        }
    }
    lua::Visit visit(state);
    lua_State* thread = visit.stack.Thread();
    lua_rawgeti(thread, LUA_REGISTRYINDEX, record.table);
    // lua_getfield honours __index, so the getter of the constant runs; a raw read of the table
    // would not find it. lua_isnumber also accepts strings that convert to a number, and anything
    // else becomes "?".
    lua_getfield(thread, -1, name.c_str());
    return lua_isnumber(thread, -1) ? fmt::format("{}", lua_tonumber(thread, -1)) : "?";
}

LuaApi::Member VariableOf(lua::State& state, const ClassRecord& record, const std::string& name,
                          const ClassRecord::Variable& variable, TreeNamer& namer) {
    LuaApi::Member described{name, LuaApi::Kind::Variable};
    const auto& getters = variable.getter.overloads;
    const auto& setters = variable.setter.overloads;
    // A getter whose form has no types marks a constant. Its `type` then holds the value as text,
    // not the name of a type.
    if (!getters.empty() && getters[0].form.types.empty()) {
        described.kind = LuaApi::Kind::Constant;
        described.type = ConstantText(state, record, name);
        described.readable = true;
        described.isStatic = true;
        return described;
    }
    described.readable = !getters.empty();
    described.writable = !setters.empty();
    // Without a getter the first setter is read, so a variable needs at least one overload in
    // either half.
    const lua::Member::Overload& half = described.readable ? getters[0] : setters[0];
    namer.preferred = half.callbackType;
    const auto& types = half.form.types;
    if (!types.empty()) {
        // A getter has the value's type as its result, a setter as its last parameter.
        described.type = (described.readable ? types[0] : types.back())(namer).name;
        // With an object, a getter has two slots (result, object) and a setter three (result,
        // object, value). Any other count means static, and testing it first keeps slot 1 from
        // being read in a getter that has only a result.
        const std::size_t withObject = described.readable ? 2 : 3;
        described.isStatic = !(types.size() == withObject && TakesObject(record, types[1](namer)));
    }
    namer.preferred = nullptr;
    return described;
}

std::string CallbackForm(const LuaCallbackType& type, TreeNamer& namer) {
    std::vector<std::string> parameters;
    for (std::size_t i = 1; i < type.types.size(); ++i) parameters.push_back(type.types[i](namer).name);
    std::string text = "(" + fmt::format("{}", fmt::join(parameters, ", ")) + ")";
    if (!type.types.empty()) {
        if (const std::string result = type.types[0](namer).name; !result.empty()) text += " -> " + result;
    }
    return text;
}

}  // namespace

LuaApi LuaVm::Describe() const {
    lua::State& state = *this->state;
    TreeNamer namer(state);
    LuaApi api;

    std::vector<const ClassRecord*> records = {&state.classes.Root()};
    // `order` leaves the root out, so it is put in front by hand.
    records.insert(records.end(), namer.order.begin(), namer.order.end());
    for (const ClassRecord* record : records) {
        LuaApi::Table table;
        if (record != &state.classes.Root()) table.path = namer.PathOf(*record);
        table.isClass = record->type != nullptr;
        // A base that was only reserved has no type yet, and is left out until it is defined.
        if (record->base && record->base->type) table.base = namer.NameOf(lua::Demangle(*record->base->type));
        if (const auto found = namer.aliases.find(record); found != namer.aliases.end()) table.aliases = found->second;
        for (const auto& [name, member] : record->functions)
            table.members.push_back(FunctionOf(*record, member, namer));
        for (const auto& [name, variable] : record->variables) {
            table.members.push_back(VariableOf(state, *record, name, variable, namer));
        }
        // Functions and variables come from two maps, each in order by itself, so the joined list
        // has to be sorted again.
        std::ranges::sort(table.members, {}, &LuaApi::Member::name);
        api.tables.push_back(std::move(table));
    }
    std::ranges::sort(api.tables, {}, &LuaApi::Table::path);

    std::map<std::string, LuaApi::Enumeration> enumerations;
    for (const auto& [key, value] : state.enums.All()) {
        if (value->name.empty()) continue;
        // Values are grouped by the script name of their enumeration; one that has no table in the
        // tree goes under the compiler's name.
        const std::string name = namer.NameOf(lua::Demangle(*value->type));
        LuaApi::Enumeration& enumeration = enumerations[name];
        enumeration.name = name;
        enumeration.values.emplace_back(value->number, value->name);
    }
    for (auto& [name, enumeration] : enumerations) api.enumerations.push_back(std::move(enumeration));

    for (const auto& type : state.callbacks.Types())
        api.callbackTypes.push_back({type->name, CallbackForm(*type, namer)});
    return api;
}

}  // namespace engine
