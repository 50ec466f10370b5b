/*
 * Gives commands a base that finishes in one step, and a stage check that copes with absent
 * globals.
 */
#include "behaviour/command/actor_command.h"

#include "game/game_center.h"
#include "game/scene/scene_mng.h"

bool ActorCommand::Exec(Actor& /*actor*/) {
    return true;
}

void ActorCommand::OnCancel(Actor& /*actor*/) {}

bool ActorCommand::StageReady() {
    return GameCenter::curGameStage && GameCenter::sceneMng && GameCenter::sceneMng->EnterSucceed();
}
