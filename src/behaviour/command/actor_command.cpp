#include "behaviour/command/actor_command.h"

bool ActorCommand::Exec(Actor& /*actor*/) {
    return true;
}

void ActorCommand::OnCancel(Actor& /*actor*/) {}
