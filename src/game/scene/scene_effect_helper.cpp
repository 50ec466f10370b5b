#include "game/scene/scene_effect_helper.h"

#include "engine/core/class_info.h"

MIREL_REGISTER(SceneEffectHelper);

void SceneEffectHelper::OnCreate() {}
