#include "behaviour/command/command_cast_ability_on.h"

bool Command_CastAbilityOn::Exec(Actor& /*actor*/) {
    // TODO
    return true;
}

void Command_CastAbilityOn::OnCancel(Actor& /*actor*/) {
    // TODO
}
