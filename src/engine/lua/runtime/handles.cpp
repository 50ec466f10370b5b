#include "engine/lua/runtime/handles.h"

#include <cmath>
#include <lua.hpp>

#include "engine/lua/runtime/state.h"

namespace engine::lua {
namespace {

/// Its address tells our userdata from that of the standard libraries.
const char boxMark = 0;

}  // namespace

struct Handles::Box {
    const void* mark = &boxMark;
    DynamicType* type = nullptr;
    /// The complete object; null once the handle has been collected.
    void* whole = nullptr;
    std::shared_ptr<void> owner;
    Ref<Object> object;
    /// The engine object that `type` and `whole` were worked out for.
    const Object* aimedAt = nullptr;

    bool IsDead() const { return !whole || (aimedAt && !object); }
};

void* Upcast(void* whole, const std::type_info& type, const std::type_info& base) {
    // The test by which a catch clause matches a thrown object: the one cast between two classes known only at run
    // time. It spares every registered class a set of cast functions, and works for those that are not registered.
    return base.__do_catch(&type, &whole, 1) ? whole : nullptr;
}

Handles::Handles(State& state) : state(state) {
    lua_State* thread = state.running;
    lua_newtable(thread);
    lua_newtable(thread);
    lua_pushliteral(thread, "v");
    lua_setfield(thread, -2, "__mode");
    lua_setmetatable(thread, -2);
    cache = luaL_ref(thread, LUA_REGISTRYINDEX);
}

Handles::Box* Handles::BoxAt(lua_State* thread, int index) {
    auto* box = static_cast<Box*>(lua_touserdata(thread, index));
    return box && lua_objlen(thread, index) == sizeof(Box) && box->mark == &boxMark ? box : nullptr;
}

void* Handles::Cast(Box& box, const std::type_info& type) {
    char* whole = static_cast<char*>(box.whole);
    for (const DynamicType::Offset& offset : box.type->offsets) {
        if (offset.base == &type) return offset.bytes < 0 ? nullptr : whole + offset.bytes;
    }
    char* part = static_cast<char*>(Upcast(whole, *box.type->info, type));
    box.type->offsets.push_back({&type, part ? part - whole : -1});
    return part;
}

void* Handles::Find(lua_State* thread, int index, const std::type_info& type) {
    Box* box = BoxAt(thread, index);
    if (!box || box->IsDead()) return nullptr;
    if (box->object.Get() != box->aimedAt) Aim(thread, index, *box);
    return Cast(*box, type);
}

std::shared_ptr<void> Handles::Owner(lua_State* thread, int index) {
    const Box* box = BoxAt(thread, index);
    return box ? box->owner : nullptr;
}

bool Handles::IsAlive(lua_State* thread, int index) {
    const Box* box = BoxAt(thread, index);
    return box && !box->IsDead();
}

bool Handles::IsDead(lua_State* thread, int index) {
    const Box* box = BoxAt(thread, index);
    return box && box->IsDead();
}

std::string Handles::KindName(lua_State* thread, int index) {
    if (const auto* list = static_cast<const LuaDelegate*>(Find(thread, index, typeid(LuaDelegate)))) {
        return list->Type().name;
    }
    if (const Box* box = BoxAt(thread, index)) return box->IsDead() ? "nil" : state.classes.NameOf(*box->type->info);
    if (lua_type(thread, index) == LUA_TNUMBER && std::isnan(lua_tonumber(thread, index))) return "NaN";
    return luaL_typename(thread, index);
}

Handles::Box* Handles::PushCached(lua_State* thread) {
    lua_rawgeti(thread, LUA_REGISTRYINDEX, cache);
    lua_pushvalue(thread, -2);
    lua_rawget(thread, -2);
    Box* box = BoxAt(thread, -1);
    if (!box || box->IsDead()) {
        lua_pop(thread, 2);
        return nullptr;
    }
    lua_replace(thread, -3);
    lua_pop(thread, 1);
    return box;
}

Handles::Box& Handles::PushNew(lua_State* thread) {
    Box* box = new (lua_newuserdata(thread, sizeof(Box))) Box;
    lua_insert(thread, -2);
    lua_rawgeti(thread, LUA_REGISTRYINDEX, cache);
    lua_insert(thread, -2);
    lua_pushvalue(thread, -3);
    lua_rawset(thread, -3);
    lua_pop(thread, 1);
    return *box;
}

void Handles::PushObject(lua_State* thread, Object* object) {
    if (!object || object->IsDestroyed() || !state.IsOpen()) return lua_pushnil(thread);
    const Ref<Object> held = object;
    lua_pushinteger(thread, held.Id());
    Box* box = PushCached(thread);
    if (!box) {
        box = &PushNew(thread);
        box->object = held;
    }
    if (box->aimedAt != object || *box->type->info != typeid(*object)) Aim(thread, lua_gettop(thread), *box);
}

void Handles::PushShared(lua_State* thread, std::shared_ptr<void> owner, void* whole, const std::type_info& type) {
    if (!state.IsOpen()) return lua_pushnil(thread);
    lua_pushlightuserdata(thread, whole);
    if (Box* box = PushCached(thread)) {
        if (Cast(*box, type) == whole) return;
        // Without virtual functions, an object that was first pushed as its base only now shows its class.
        if (Upcast(whole, type, *box->type->info) == whole) return SetClass(thread, lua_gettop(thread), *box, type);
        // Otherwise one of the two is the first member of the other.
        lua_pop(thread, 1);
        lua_pushlightuserdata(thread, whole);
    }
    Box& box = PushNew(thread);
    box.owner = std::move(owner);
    box.whole = whole;
    SetClass(thread, lua_gettop(thread), box, type);
}

void Handles::Aim(lua_State* thread, int index, Box& box) {
    Object& object = *box.object;
    box.aimedAt = &object;
    box.whole = dynamic_cast<void*>(&object);
    SetClass(thread, index, box, typeid(object));
}

void Handles::SetClass(lua_State* thread, int index, Box& box, const std::type_info& type) {
    box.type = &types[type];
    box.type->info = &type;
    if (!box.type->record) box.type->record = &state.classes.Nearest(box.whole, type);
    lua_rawgeti(thread, LUA_REGISTRYINDEX, box.type->record->metatable);
    lua_setmetatable(thread, index);
}

void Handles::SetAside(lua_State* thread, int index) {
    Box* box = BoxAt(thread, index);
    if (!box) return;
    // The box is emptied and not destroyed, because a script's own finaliser may still come by the handle.
    if (box->owner.use_count() > 0) collected.push_back(std::move(box->owner));
    box->object = nullptr;
    box->whole = nullptr;
}

void Handles::ReleaseCollected() {
    while (!collected.empty()) {
        // A destructor may call a script, and so come here again.
        const std::shared_ptr<void> last = std::move(collected.back());
        collected.pop_back();
    }
}

void Handles::ForgetClasses() {
    for (auto& [info, type] : types) type.record = nullptr;
}

}  // namespace engine::lua
