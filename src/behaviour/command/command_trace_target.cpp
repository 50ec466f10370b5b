#include "behaviour/command/command_trace_target.h"

bool Command_TraceTarget::Exec(Actor& /*actor*/) {
    // TODO
    return true;
}
