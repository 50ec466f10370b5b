/*
 * Runs an animated scene actor that accepts only a SceneItemAnimFSM as its machine. Init drops
 * another kind, each enabling resets the machine to idle, and destruction destroys the machine and
 * head text, then clears both references.
 */
#include "world/scene_item.h"

#include "behaviour/anim/scene_item_anim_fsm.h"
#include "behaviour/head/head_text_ctrl.h"
#include "engine/core/class_info.h"

MIREL_REGISTER(SceneItem);

SceneItem::SceneItem() {
    typeID = ObjectType::SceneItem;
}

void SceneItem::Init() {
    Actor::Init();
    if (!animFSM.As<SceneItemAnimFSM>()) animFSM = nullptr;
}

void SceneItem::OnEnable() {
    if (const engine::Ref<SceneItemAnimFSM> anim = animFSM.As<SceneItemAnimFSM>()) {
        anim->Reset();
        anim->Idle();
    }
}

void SceneItem::OnDestroy() {
    Actor::OnDestroy();
    if (animFSM) engine::Destroy(engine::Ref<engine::Object>(animFSM.Get()));
    if (headTextCtrl) engine::Destroy(engine::Ref<engine::Object>(headTextCtrl.Get()));
    animFSM = nullptr;
    headTextCtrl = nullptr;
}
