#include "world/scene_item.h"

// TODO: remove once the bodies are in.
#pragma GCC diagnostic ignored "-Wunused-parameter"

#include "engine/core/class_info.h"

MIREL_REGISTER(SceneItem);

SceneItem::SceneItem() {
    typeID = ObjectType::SceneItem;
}

// TODO: the scene-item animation machine and the head widgets join once their classes are in.
void SceneItem::Init() {
    Actor::Init();
}

void SceneItem::OnEnable() {}

void SceneItem::OnDestroy() {
    Actor::OnDestroy();
}
