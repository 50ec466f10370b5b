#pragma once

#include "engine/math/color.h"

/// Lines for developers. Cameras that draw the layer "Default" to the screen show them, in the next picture and for
/// `seconds` of game time.
namespace engine::DebugDraw {

void Line(Vector3 from, Vector3 to, Color color = Color::white, float seconds = 0);
/// Three circles.
void Sphere(Vector3 center, float radius, Color color = Color::white, float seconds = 0);

}  // namespace engine::DebugDraw
