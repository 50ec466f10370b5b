#pragma once

#include <string>

#include "engine/tween/tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class RectTransform;
class Text;

/// Tweens of rectangles, graphics, groups and texts. Each has the component that it is given as its target.
namespace Tweens {

TweenHandle AnchorMove(RectTransform& target, Vector2 end, float duration);
TweenHandle AnchorMove3D(RectTransform& target, Vector3 end, float duration);
TweenHandle AnchorMoveAxis(RectTransform& target, int axis, float end, float duration);

TweenHandle Fade(CanvasGroup& target, float alpha, float duration);
TweenHandle Fade(Graphic& target, float alpha, float duration);
TweenHandle Recolor(Graphic& target, Color end, float duration);

/// Types the text out from nothing. Tags take no time, appear whole, and are closed at every step.
TweenHandle TypeText(Text& target, const std::string& text, float duration);

}  // namespace Tweens
}  // namespace engine
