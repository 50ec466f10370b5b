#include "behaviour/command/command_check_if_distance_valid.h"

bool Command_CheckIfDistanceValid::Exec(Actor& /*actor*/) {
    // TODO
    return true;
}
