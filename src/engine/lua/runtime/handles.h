#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/object.h"

struct lua_State;

namespace engine::lua {

class State;
struct ClassRecord;

/// The `base` part of a complete object of class `type`, or null if it has none.
void* Upcast(void* whole, const std::type_info& type, const std::type_info& base);

/// The userdata through which scripts hold C++ objects: one for each object, for as long as a script holds it.
class Handles {
public:
    explicit Handles(State& state);

    void PushObject(lua_State* thread, Object* object);
    void PushShared(lua_State* thread, std::shared_ptr<void> owner, void* whole, const std::type_info& type);

    /// The `type` part of the living object at this position, or null.
    void* Find(lua_State* thread, int index, const std::type_info& type);
    static std::shared_ptr<void> Owner(lua_State* thread, int index);
    /// Both are false for a value that is no handle.
    static bool IsAlive(lua_State* thread, int index);
    static bool IsDead(lua_State* thread, int index);
    /// What to call any value in a message.
    std::string KindName(lua_State* thread, int index);

    /// The collection hook. It only sets a shared object aside, since its destructor is game code.
    void SetAside(lua_State* thread, int index);
    /// Runs at the end of each outermost call into Lua.
    void ReleaseCollected();

    /// A newly registered class may suit an object better than the one that was found for it.
    void ForgetClasses();

private:
    struct Box;

    /// What has been learnt about the objects of one C++ class.
    struct DynamicType {
        /// Where a base lies inside the object; negative for a class that is no base.
        struct Offset {
            const std::type_info* base;
            std::ptrdiff_t bytes;
        };

        const std::type_info* info = nullptr;
        std::vector<Offset> offsets;
        const ClassRecord* record = nullptr;
    };

    static Box* BoxAt(lua_State* thread, int index);
    static void* Cast(Box& box, const std::type_info& type);
    /// Replaces the key on top by the handle that is stored under it, or else leaves it and gives null.
    Box* PushCached(lua_State* thread);
    /// Replaces the key on top by a new handle, which is stored under it.
    Box& PushNew(lua_State* thread);
    /// Points the handle at its engine object, which another may have succeeded.
    void Aim(lua_State* thread, int index, Box& box);
    void SetClass(lua_State* thread, int index, Box& box, const std::type_info& type);

    State& state;
    /// The weak table of the handles, in the registry.
    int cache = 0;
    std::unordered_map<std::type_index, DynamicType> types;
    std::vector<std::shared_ptr<void>> collected;
};

}  // namespace engine::lua
