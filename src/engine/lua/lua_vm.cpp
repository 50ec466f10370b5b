#include "engine/lua/lua_vm.h"

#include <lua.hpp>

#include "engine/lua/runtime/libraries.h"
#include "engine/lua/runtime/state.h"

namespace engine {
namespace {

int ConstructCallback(LuaStack& stack) {
    const bool withSelf = stack.Top() > 1;
    if (stack.Top() == 0) throw LuaError("bad argument #1 (function expected, got no value)");
    const auto func = stack.Get<LuaFunctionRef>(1);
    const auto self = withSelf ? stack.Get<LuaTableRef>(2) : LuaTableRef();
    stack.Push(LuaDelegate::Create(stack.GetState().callbacks.Type(stack.CallbackType()), func, self, withSelf));
    return 1;
}

/// Indexes as a script would, so that a table may inherit its functions.
int FollowPath(lua_State* thread) {
    std::string_view path = lua_tostring(thread, 1);
    lua_pushvalue(thread, LUA_GLOBALSINDEX);
    while (!path.empty()) {
        if (!lua_istable(thread, -1)) return 0;
        const std::string_view name = path.substr(0, path.find('.'));
        path.remove_prefix(std::min(path.size(), name.size() + 1));
        lua_pushlstring(thread, name.data(), name.size());
        lua_gettable(thread, -2);
        lua_remove(thread, -2);
    }
    return 1;
}

template <class Reference>
Reference FindGlobal(lua::State& state, std::string_view path, LuaKind kind) {
    if (!state.IsOpen()) return {};
    lua::Visit visit(state);
    lua_pushcfunction(visit.stack.Thread(), &FollowPath);
    visit.stack.PushText(path);
    try {
        const int found = visit.Call();
        return visit.stack.Kind(found) == kind ? Reference(visit.stack, found) : Reference();
    } catch (const LuaError&) {
        // Scripts often make the reading of an undefined global an error.
        return {};
    }
}

}  // namespace

LuaVm::LuaVm() : state(std::make_shared<lua::State>()) {}

LuaVm::~LuaVm() {
    Close();
}

void LuaVm::OpenLibs() {
    luaL_openlibs(state->running);
    lua_settop(state->running, 0);
    state->classes.Open();
    lua::OpenLoader(*this, *state);
    lua::OpenBasics(*this, *state);
    lua::OpenWideIntegers(*this, *state);
    lua::OpenGeometry(*state);
}

void LuaVm::Close() {
    state->Close();
}

bool LuaVm::IsOpen() const {
    return state->IsOpen();
}

lua::ClassRecord& LuaVm::OpenModule() const {
    if (openModules.empty()) throw LuaError("no module is open");
    return *openModules.back();
}

lua::Registration<void> LuaVm::BeginModule(std::string_view name) {
    openModules.push_back(name.empty() ? &state->classes.Globals() : &state->classes.Module(OpenModule(), name));
    return {*state, OpenModule()};
}

void LuaVm::EndModule() {
    OpenModule();
    openModules.pop_back();
}

lua::ClassRecord& LuaVm::BeginClass(std::string_view name, const std::type_info& type, const std::type_info* base,
                                    bool isEngineObject) {
    lua::ClassRecord& module = OpenModule();
    lua::ClassRecord& record = state->classes.Define(name, type, base, isEngineObject);
    state->classes.Publish(module, name, record);
    return record;
}

void LuaVm::AddAlias(std::string_view name, const std::type_info& type) {
    state->classes.Publish(OpenModule(), name, state->classes.Reserve(type));
}

lua::Registration<void> LuaVm::Library(std::string_view name) {
    return {*state, state->classes.Module(OpenModule(), name)};
}

void LuaVm::AddEnumNames(const std::type_info& type, const std::vector<EnumName>& names) {
    for (const EnumName& each : names) state->enums.Get(type, each.value)->name = each.name;
}

void LuaVm::AddEnum(std::string_view name, const std::type_info& type, const std::vector<EnumName>& names) {
    AddEnumNames(type, names);
    lua::ClassRecord& table = state->classes.Module(OpenModule(), name);
    table.enumeration = &type;
    const auto push = [](LuaStack& stack, const lua::Code& code) {
        const lua::EnumValue& value = *code.As<const lua::EnumValue*>();
        stack.PushEnum(value.number, *value.type);
        return 1;
    };
    for (const EnumName& each : names) {
        const lua::Form getter{push, lua::Code(state->enums.Get(type, each.value).get())};
        state->classes.Variable(table, each.name).getter.overloads = {{getter}};
    }
}

void LuaVm::DefineCallback(LuaCallbackType type) {
    state->callbacks.Define(std::move(type));
}

std::shared_ptr<const LuaCallbackType> LuaVm::CallbackType(std::string_view name) const {
    return state->callbacks.Type(name);
}

int LuaVm::CallbackTypeCount() const {
    return state->callbacks.TypeCount();
}

void LuaVm::CallbackConstructor(std::string_view typeName) {
    lua::Registration<void>(*state, OpenModule())
        .Native(typeName.substr(typeName.rfind('.') + 1), &ConstructCallback,
                {.callback = state->callbacks.Intern(typeName)});
}

void LuaVm::RefreshCallbacks() {
    state->callbacks.DropDeadTargets();
}

LuaFunctionRef LuaVm::Load(std::string_view chunk, const std::string& chunkName) {
    lua::Visit visit(*state);
    lua::PushChunk(visit.stack, chunk, "=" + chunkName);
    return {visit.stack, visit.stack.Top()};
}

void LuaVm::DoFile(const std::string& fileName) {
    lua::Visit visit(*state);
    lua::PushFile(visit.stack, fileName);
    visit.Call();
}

LuaFunctionRef LuaVm::FindFunction(std::string_view path) {
    return FindGlobal<LuaFunctionRef>(*state, path, LuaKind::Function);
}

LuaTableRef LuaVm::FindTable(std::string_view path) {
    return FindGlobal<LuaTableRef>(*state, path, LuaKind::Table);
}

LuaTableRef LuaVm::CreateTable() {
    lua::Visit visit(*state);
    visit.stack.PushTable();
    return {visit.stack, visit.stack.Top()};
}

void LuaVm::CollectGarbage() {
    if (IsOpen()) lua_gc(state->running, LUA_GCCOLLECT, 0);
}

float LuaVm::MemoryKilobytes() const {
    if (!IsOpen()) return 0;
    const int kilobytes = lua_gc(state->running, LUA_GCCOUNT, 0);
    const int bytes = lua_gc(state->running, LUA_GCCOUNTB, 0);
    return static_cast<float>(kilobytes) + static_cast<float>(bytes) / 1024;
}

int LuaVm::StackHeight() const {
    return IsOpen() ? lua_gettop(state->running) : 0;
}

}  // namespace engine
