#pragma once

#include <deque>
#include <map>
#include <typeindex>
#include <unordered_map>

#include "engine/lua/runtime/member.h"

namespace engine::lua {

/// A table of the tree: a class, a static library or a module.
struct ClassRecord {
    struct Variable {
        Member getter;
        Member setter;
    };

    std::string name;
    /// Null for what has no instances.
    const std::type_info* type = nullptr;
    const ClassRecord* base = nullptr;
    /// The enumeration whose values a table holds.
    const std::type_info* enumeration = nullptr;

    // Registry indices. `table` is what the scripts see, and `metatable` that of the instances.
    int table = 0;
    int getters = 0;
    int setters = 0;
    int metatable = 0;
    int derive = 0;

    std::map<std::string, Member, std::less<>> functions;
    std::map<std::string, Variable, std::less<>> variables;
    std::map<std::string, ClassRecord*, std::less<>> children;
};

/// The tables of one state's tree. They live as long as the state.
class Classes {
public:
    explicit Classes(State& state) : state(state) {}

    /// Needs the standard libraries.
    void Open();

    ClassRecord& Globals();
    /// A table that is not part of the tree, until it is published.
    ClassRecord& Create(std::string_view name);
    LuaTableRef TableOf(const ClassRecord& record);
    /// The class, library or module of this name, or a new one.
    ClassRecord& Module(ClassRecord& parent, std::string_view name);
    /// The record of a class, which may be defined later.
    ClassRecord& Reserve(const std::type_info& type);
    ClassRecord& Define(std::string_view name, const std::type_info& type, const std::type_info* base,
                        bool isEngineObject);
    /// Throws LuaError if the name is taken.
    void Publish(ClassRecord& parent, std::string_view name, ClassRecord& record);

    /// Each adds the name on first use.
    Member& Function(ClassRecord& record, std::string_view name, Member::Role role);
    ClassRecord::Variable& Variable(ClassRecord& record, std::string_view name);

    /// The most derived registered class of an object, or else one without members.
    const ClassRecord& Nearest(void* whole, const std::type_info& type) const;
    /// The class whose table is at this position, or null.
    ClassRecord* FindByTable(lua_State* thread, int index);
    /// The script name, or else the compiler's.
    std::string NameOf(const std::type_info& type) const;
    /// The tables of the tree, from the global one down.
    const ClassRecord& Root() const { return globals; }

private:
    /// Pops a value into a table of the registry.
    void Store(int table, std::string_view name);
    void AddMetamethod(ClassRecord& record, std::string_view name, int function);

    State& state;
    std::deque<ClassRecord> records;
    std::unordered_map<std::type_index, ClassRecord*> byType;
    std::unordered_map<const void*, ClassRecord*> byTable;
    ClassRecord* opaqueObject = nullptr;
    ClassRecord* opaqueShared = nullptr;
    ClassRecord globals;
    /// The metamethods that all classes share; "__eq" only works between handles that have the same function for it.
    Member equals;
    Member toString;
    int makeClass = 0;
    int equalsFunction = 0;
    int toStringFunction = 0;
    int collectFunction = 0;
};

/// The compiler's name for a type, for messages.
std::string Demangle(const std::type_info& type);

}  // namespace engine::lua
