#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/fields.h"

namespace engine {
class Light;
}
class SceneEffectHelper;

/// Sits on the root object of every playable scene and tells the play stage which directional light and which effect
/// markers the scene has. Either may be set in the scene data; what is not set is found below the root.
class SceneRoot : public engine::Behaviour {
public:
    static void Describe(engine::Fields<SceneRoot>& fields);

    /// The scene root of the scene that loaded last; empty once that scene is gone.
    static SceneRoot* GetInstance() { return sceneRootInstance.Get(); }

    /// Shows or hides the light's object; nothing without a light.
    void DirectionalLightActive(bool active);
    /// Gives the light the scene light's culling mask; nothing without a light.
    void InitDirectionalLightLayer();

    engine::Ref<engine::Light> directionalLight;
    std::vector<engine::Ref<SceneEffectHelper>> effecthelpers;

private:
    void OnCreate() override;

    static inline engine::Ref<SceneRoot> sceneRootInstance;
};
