#include "behaviour/command/command_move_to.h"

bool Command_MoveTo::Exec(Actor& /*actor*/) {
    // TODO
    return true;
}
