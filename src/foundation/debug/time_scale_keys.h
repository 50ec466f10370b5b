#pragma once

/// For developers: while held, "-" and "=" move the time scale by 0.01 a call within 0..10, "0" stops the game and
/// "9" brings back its normal speed.
void SteerTimeScaleByKeys();
