#pragma once

#include <cstdint>

#include "engine/math/vector.h"

/// The game's random numbers; for the main thread. Unless seeded, each run draws others.
namespace engine::Random {

void Seed(std::uint32_t seed);

/// In 0..1.
float Value();
float Range(float min, float max);
/// Excludes `max`; gives `min` when the two are equal.
int Range(int min, int max);

Vector2 InsideUnitCircle();
Vector3 OnUnitSphere();

}  // namespace engine::Random
