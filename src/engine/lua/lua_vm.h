#pragma once

#include "engine/lua/binding/registration.h"
#include "engine/lua/lua_api.h"
#include "engine/lua/lua_ref.h"
#include "engine/lua/lua_type.h"

namespace engine {

/// A Lua state, and the tree of names through which its scripts reach C++. For the main thread.
/// What fails throws LuaError. docs/scripting.md shows how to expose a class.
class LuaVm {
public:
    LuaVm();
    LuaVm(const LuaVm&) = delete;
    ~LuaVm();

    /// Opens the standard libraries and the layer's own values: vectors, rotations, colours, 64-bit integers, `typeof`.
    void OpenLibs();
    /// Inside a call into the state, it closes when the outermost call has returned.
    void Close();
    bool IsOpen() const;

    // The tree

    /// Opens a table inside the open module, or without a name the global table. A class of that name is added to.
    lua::Registration<void> BeginModule(std::string_view name = {});
    void EndModule();

    /// Begins a class in the open module. Its base may be registered later. "__gc", "__tostring" and, for engine
    /// objects, "__eq" come by themselves.
    template <class T, class Base = void>
    lua::Registration<T> Class(std::string_view name) {
        static_assert(std::is_void_v<Base> || std::is_base_of_v<Base, T>);
        const std::type_info* base = std::is_void_v<Base> ? nullptr : &typeid(Base);
        return {*state, BeginClass(name, typeid(T), base, std::is_base_of_v<Object, T>)};
    }

    /// Gives a class a further name in the open module.
    template <class T>
    void Alias(std::string_view name) {
        AddAlias(name, typeid(T));
    }

    /// Begins a table of functions and variables that has no instances.
    lua::Registration<void> Library(std::string_view name);

    /// A value of an enumeration with its name.
    struct EnumName {
        template <lua::Enumeration T>
        EnumName(T value, std::string name) : value(static_cast<std::int64_t>(value)), name(std::move(name)) {}

        std::int64_t value;
        std::string name;
    };

    /// Says what `tostring` gives for these values; for any other it gives the number.
    template <lua::Enumeration T>
    void NameValues(const std::vector<EnumName>& names) {
        AddEnumNames(typeid(T), names);
    }

    /// The same, and lets the scripts name the values through a table in the open module.
    template <lua::Enumeration T>
    void Enum(std::string_view name, const std::vector<EnumName>& names) {
        AddEnum(name, typeid(T), names);
    }

    // Callbacks

    /// Defining a name again changes nothing.
    void DefineCallback(LuaCallbackType type);
    template <class Signature>
    static LuaCallbackType DescribeCallback(std::string_view name) {
        return lua::DescribeCallback(name, static_cast<Signature*>(nullptr));
    }
    std::shared_ptr<const LuaCallbackType> CallbackType(std::string_view name) const;
    int CallbackTypeCount() const;

    /// Adds the type's constructor to the open module, under the last part of its name. The type may be defined later.
    void CallbackConstructor(std::string_view typeName);

    /// Forgets the callback targets that are gone.
    void RefreshCallbacks();

    // Scripts

    /// Compiles source text or bytecode.
    LuaFunctionRef Load(std::string_view chunk, const std::string& chunkName);
    /// Runs a chunk of the current LuaFileSource.
    void DoFile(const std::string& fileName);

    /// A global by its name or dotted path; absent when there is none of that kind.
    LuaFunctionRef FindFunction(std::string_view path);
    LuaTableRef FindTable(std::string_view path);
    LuaTableRef CreateTable();

    /// All that the scripts can reach through the tree and the callback types, for the reference of the API.
    LuaApi Describe() const;

    float MemoryKilobytes() const;
    /// Runs a whole collection cycle; nothing once the state is closed.
    void CollectGarbage();
    /// The number of values on the stack; 0 between calls.
    int StackHeight() const;

private:
    lua::ClassRecord& BeginClass(std::string_view name, const std::type_info& type, const std::type_info* base,
                                 bool isEngineObject);
    void AddAlias(std::string_view name, const std::type_info& type);
    void AddEnumNames(const std::type_info& type, const std::vector<EnumName>& names);
    void AddEnum(std::string_view name, const std::type_info& type, const std::vector<EnumName>& names);
    lua::ClassRecord& OpenModule() const;

    std::shared_ptr<lua::State> state;
    std::vector<lua::ClassRecord*> openModules;
};

}  // namespace engine
