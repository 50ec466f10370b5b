#pragma once

#include "engine/core/ref.h"
#include "engine/math/color.h"

namespace engine {
class ClipPlayer;
class ClipState;
class SceneObject;
}  // namespace engine

/// Conveniences on the engine's types. The lookups of this namespace are in hierarchy.h.
namespace EngineExtends {

/// Colours the renderers of the whole tree, through their own materials. A "_TintColor" keeps its alpha.
void SetColor(const engine::Ref<engine::SceneObject>& root, engine::Color color);

/// The first state that is playing, if any.
engine::Ref<engine::ClipState> GetPlayingAnimation(const engine::ClipPlayer& player);

/// Empty for an index out of range.
engine::Ref<engine::ClipState> GetState(const engine::ClipPlayer& player, int index);

// Copies with one component replaced.
// clang-format off
constexpr engine::Color SetAlpha(engine::Color color, float alpha) { return color.WithAlpha(alpha); }
constexpr engine::Vector2 SetX(engine::Vector2 v, float x) { return {x, v.y}; }
constexpr engine::Vector3 SetX(engine::Vector3 v, float x) { return {x, v.y, v.z}; }
constexpr engine::Vector3 SetY(engine::Vector3 v, float y) { return v.WithY(y); }
constexpr engine::Vector3 SetZ(engine::Vector3 v, float z) { return {v.x, v.y, z}; }
// clang-format on

}  // namespace EngineExtends
