#pragma once

namespace bench {

/// Registers "Battle/Frame". Its fight stays up until the program ends, and would be stepped in the frames of every
/// benchmark after it, so it is registered after all others.
void RegisterBattle();

}  // namespace bench
