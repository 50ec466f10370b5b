/*
 * Fills in the light and the markers once, at creation; the later light calls work on whatever was
 * found then and do nothing in a scene without a light.
 */
#include "game/scene/scene_root.h"

#include "engine/core/class_info.h"
#include "engine/core/scene_object.h"
#include "engine/render/light.h"
#include "foundation/utils/hierarchy.h"
#include "game/scene/scene_effect_helper.h"
#include "presentation/layer_mng.h"

MIREL_REGISTER(SceneRoot);

void SceneRoot::Describe(engine::Fields<SceneRoot>& fields) {
    fields.Add("directionalLight", &SceneRoot::directionalLight).Add("effecthelpers", &SceneRoot::effecthelpers);
}

void SceneRoot::OnCreate() {
    sceneRootInstance = this;
    if (!directionalLight) directionalLight = EngineExtends::GetComponentInChildrenFast<engine::Light>(*this, false);
    // One marker set in the scene data is enough to skip this search, so markers below the root
    // that the data leaves out are then not added.
    if (effecthelpers.empty()) {
        for (const auto& helper : GetComponentsInChildren<SceneEffectHelper>()) effecthelpers.push_back(helper);
    }
}

void SceneRoot::DirectionalLightActive(bool active) {
    if (directionalLight) directionalLight->Owner().SetActive(active);
}

void SceneRoot::InitDirectionalLightLayer() {
    if (directionalLight) directionalLight->cullingMask = LayerMng::sceneDirLightMask;
}
