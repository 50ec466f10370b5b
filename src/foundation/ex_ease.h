#pragma once

#include "engine/math/color.h"
#include "engine/math/shapes.h"

/// The game's easing curves: progress from 0 to 1 in, eased progress out. Only Smooth, Fade and Spring clamp.
///
/// Several constants differ from the published curves, and make small jumps. Effects are tuned to them, so they stay;
/// the engine's tweens have curves of their own.
namespace exEase {

/// Data chooses a curve by these numbers.
// clang-format off
enum class Type {
    Linear,
    QuadIn, QuadOut, QuadInOut, QuadOutIn,
    CubicIn, CubicOut, CubicInOut, CubicOutIn,
    QuartIn, QuartOut, QuartInOut, QuartOutIn,
    QuintIn, QuintOut, QuintInOut, QuintOutIn,
    SineIn, SineOut, SineInOut, SineOutIn,
    ExpoIn, ExpoOut, ExpoInOut, ExpoOutIn,
    CircIn, CircOut, CircInOut, CircOutIn,
    ElasticIn, ElasticOut, ElasticInOut, ElasticOutIn,
    BackIn, BackOut, BackInOut, BackOutIn,
    BounceIn, BounceOut, BounceInOut, BounceOutIn,
    Smooth, Fade, Spring,
};
// clang-format on

using easeCallback = float (*)(float);

/// Throws std::out_of_range for a number that names no curve.
easeCallback TypeToFunction(Type type);

float Linear(float t);

float QuadIn(float t);
float QuadOut(float t);
float QuadInOut(float t);
float QuadOutIn(float t);

float CubicIn(float t);
float CubicOut(float t);
float CubicInOut(float t);
float CubicOutIn(float t);

float QuartIn(float t);
float QuartOut(float t);
float QuartInOut(float t);
float QuartOutIn(float t);

float QuintIn(float t);
float QuintOut(float t);
float QuintInOut(float t);
float QuintOutIn(float t);

float SineIn(float t);
float SineOut(float t);
float SineInOut(float t);
float SineOutIn(float t);

float ExpoIn(float t);
float ExpoOut(float t);
float ExpoInOut(float t);
float ExpoOutIn(float t);

float CircIn(float t);
float CircOut(float t);
float CircInOut(float t);
float CircOutIn(float t);

/// Swings from `start` to `start + change` over `duration`.
float ElasticInHelper(float t, float start, float change, float duration, float amplitude, float period);
/// Swings from 0 to `change` over 1; it reads neither `start` nor `duration`.
float ElasticOutHelper(float t, float start, float change, float duration, float amplitude, float period);
float ElasticIn(float t, float amplitude, float period);
float ElasticOut(float t, float amplitude, float period);
float ElasticInOut(float t, float amplitude, float period);
float ElasticOutIn(float t, float amplitude, float period);

float BackIn(float t, float overshoot);
float BackOut(float t, float overshoot);
float BackInOut(float t, float overshoot);
float BackOutIn(float t, float overshoot);

float BounceOutHelper(float t, float change, float amplitude);
float BounceIn(float t, float amplitude);
float BounceOut(float t, float amplitude);
float BounceInOut(float t, float amplitude);
float BounceOutIn(float t, float amplitude);

// The same with the parameters that the table of kinds uses.
float ElasticIn_Simple(float t);
float ElasticOut_Simple(float t);
float ElasticInOut_Simple(float t);
float ElasticOutIn_Simple(float t);
float BackIn_Simple(float t);
float BackOut_Simple(float t);
float BackInOut_Simple(float t);
float BackOutIn_Simple(float t);
float BounceIn_Simple(float t);
float BounceOut_Simple(float t);
float BounceInOut_Simple(float t);
float BounceOutIn_Simple(float t);

float Smooth(float t);
float Fade(float t);
float Spring(float t);

/// A swing about 0 that dies down.
float Punch(float amplitude, float t);

// The weight is not clamped. Call these as exEase::Lerp, or the engine's own, which clamps, competes.
float Lerp(float src, float dest, float v);
engine::Vector2 Lerp(engine::Vector2 src, engine::Vector2 dest, float v);
engine::Vector3 Lerp(engine::Vector3 src, engine::Vector3 dest, float v);
engine::Color Lerp(engine::Color src, engine::Color dest, float v);
engine::Rect Lerp(const engine::Rect& src, const engine::Rect& dest, float v);

}  // namespace exEase
