/*
 * Gives an unnamed marker its name when it is created: under a parent called "Gate" it becomes
 * "Gate_effect", while named or parentless markers stay untouched.
 */
#include "game/scene/scene_effect_helper.h"

#include "engine/core/class_info.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"

MIREL_REGISTER(SceneEffectHelper);

void SceneEffectHelper::OnCreate() {
    engine::Transform& transform = GetTransform();
    const engine::Ref<engine::Transform> parent = transform.Parent();
    if (!EffectName.empty() || !parent) return;
    transform.SetPosition({0, 0, 0});
    EffectName = parent->Owner().Name() + "_effect";
    Owner().SetName(EffectName);
}
