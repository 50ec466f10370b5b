#pragma once

#include <string>

#include "engine/core/behaviour.h"

/// A free text tag that the scripts put on a scene object.
class GameObjectSign : public engine::Behaviour {
public:
    static void Describe(engine::Fields<GameObjectSign>& fields);

    /// The object's sign, added when missing. Throws std::invalid_argument for an empty argument.
    static engine::Ref<GameObjectSign> Get(const engine::Ref<engine::SceneObject>& object);
    static engine::Ref<GameObjectSign> Get(const engine::Ref<engine::Component>& component);

    std::string sign;
};
