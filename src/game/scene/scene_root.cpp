#include "game/scene/scene_root.h"

#include "engine/core/class_info.h"
#include "engine/render/light.h"
#include "game/scene/scene_effect_helper.h"

MIREL_REGISTER(SceneRoot);

void SceneRoot::Describe(engine::Fields<SceneRoot>& fields) {
    fields.Add("directionalLight", &SceneRoot::directionalLight).Add("effecthelpers", &SceneRoot::effecthelpers);
}
void SceneRoot::DirectionalLightActive(bool) {}
void SceneRoot::InitDirectionalLightLayer() {}
void SceneRoot::OnCreate() {
    sceneRootInstance = this;
}
