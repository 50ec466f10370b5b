#include "world/interactive_object.h"

#include "engine/core/class_info.h"
#include "engine/core/scene_object.h"
#include "game/stage/game_stage.h"

MIREL_REGISTER(InteractiveObject);

void InteractiveObject::CopyFromDummy(InteractiveObject& dummy) {
    engine::Transform& own = Owner().GetTransform();
    const engine::Transform& theirs = dummy.Owner().GetTransform();
    own.SetParent(theirs.Parent(), engine::Keep::Local);
    own.SetLocalPosition(theirs.LocalPosition());
    own.SetLocalRotation(theirs.LocalRotation());
}

void InteractiveObject::OnDestroy() {
    if (gameStage) gameStage->RemoveObject(*this);
    FSMBase::OnDestroy();
}
