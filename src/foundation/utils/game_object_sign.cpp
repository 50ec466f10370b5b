/*
 * Registers a component that carries one text field and hands it out through `Get`, which adds it
 * on first use, so later calls for that object find the same one.
 */
#include "foundation/utils/game_object_sign.h"

#include "engine/core/class_info.h"

MIREL_REGISTER(GameObjectSign);

void GameObjectSign::Describe(engine::Fields<GameObjectSign>& fields) {
    fields.Add("sign", &GameObjectSign::sign);
}

engine::Ref<GameObjectSign> GameObjectSign::Get(const engine::Ref<engine::SceneObject>& object) {
    if (!object) throw std::invalid_argument("Create GameObjectSign Error: GameObject Is Null!");
    return object->GetOrAddComponent<GameObjectSign>();
}

// Goes through the owner, so all components of one object share its sign.
engine::Ref<GameObjectSign> GameObjectSign::Get(const engine::Ref<engine::Component>& component) {
    if (!component) throw std::invalid_argument("Create GameObjectSign Error: Component Is Null!");
    return component->Owner().GetOrAddComponent<GameObjectSign>();
}
