/*
 * Computes easing curves as functions of progress, without any state, and lets TypeToFunction pick
 * one from a table by number. In the power families the Out curve is the In curve turned about the
 * middle, and Join splices two curves at half time into the InOut and OutIn forms. Elastic, back
 * and bounce curves take extra parameters, so the table holds their _Simple wrappers, which fix
 * these. An eased weight then goes to Lerp.
 */
#include "foundation/ex_ease.h"

#include <array>

namespace exEase {
namespace {

using engine::kPi;

// This lies below the changes of 1 and 0.5 that the elastic curves pass on, so their _Simple forms
// take the weak branch of Swing, where the amplitude itself is not used.
constexpr float simpleAmplitude = 0.1f;
constexpr float simplePeriod = 0.05f;
constexpr float simpleOvershoot = 2;
constexpr float simpleBounce = 2;

// The exponent must be at least 1; with 0 the recursion would miss its end.
float Power(float t, int exponent) {
    return exponent == 1 ? t : t * Power(t, exponent - 1);
}

/// One curve over the first half of the time and of the way, another over the second.
template <class Curve, class... Parameters>
float Join(float t, Curve first, Curve second, Parameters... parameters) {
    // QuadInOut(0.25) is QuadIn(0.5) / 2 = 0.125, and QuadInOut(0.75) is QuadOut(0.5) / 2 + 0.5 =
    // 0.875.
    return t < 0.5f ? first(2 * t, parameters...) / 2 : second(2 * t - 1, parameters...) / 2 + 0.5f;
}

/// The wave of the elastic curves. An amplitude that is too weak to cover the change is raised to it.
float Swing(float time, bool weak, float change, float amplitude, float period) {
    // The shift makes the wave start at -change for time 0, which is what lets the elastic curves
    // meet their end points. A weak amplitude must not reach asin, whose argument would exceed 1
    // and give NaN; a quarter period does the same for it.
    const float shift = weak ? period / 4 : period / (2 * kPi) * std::asin(change / amplitude);
    return (weak ? change : amplitude) * std::sin((time - shift) * 2 * kPi / period);
}

template <class T>
T Blend(T src, T dest, float v) {
    return src * (1 - v) + dest * v;
}

// clang-format off
constexpr std::array<easeCallback, static_cast<int>(Type::Spring) + 1> typeToCallback = {
    Linear,
    QuadIn, QuadOut, QuadInOut, QuadOutIn,
    CubicIn, CubicOut, CubicInOut, CubicOutIn,
    QuartIn, QuartOut, QuartInOut, QuartOutIn,
    QuintIn, QuintOut, QuintInOut, QuintOutIn,
    SineIn, SineOut, SineInOut, SineOutIn,
    ExpoIn, ExpoOut, ExpoInOut, ExpoOutIn,
    CircIn, CircOut, CircInOut, CircOutIn,
    ElasticIn_Simple, ElasticOut_Simple, ElasticInOut_Simple, ElasticOutIn_Simple,
    BackIn_Simple, BackOut_Simple, BackInOut_Simple, BackOutIn_Simple,
    BounceIn_Simple, BounceOut_Simple, BounceInOut_Simple, BounceOutIn_Simple,
    Smooth, Fade, Spring,
};
// clang-format on

}  // namespace

// The enumerator is the index, so the table must keep the order of Type. A negative number turns
// into a huge std::size_t, which at() rejects as well.
easeCallback TypeToFunction(Type type) {
    return typeToCallback.at(static_cast<std::size_t>(type));
}

// clang-format off
float Linear(float t) { return t; }

float QuadIn(float t) { return Power(t, 2); }
// QuadOut(0.25) = 1 - 0.75 * 0.75 = 0.4375.
float QuadOut(float t) { return 1 - Power(1 - t, 2); }
float QuadInOut(float t) { return Join(t, QuadIn, QuadOut); }
float QuadOutIn(float t) { return Join(t, QuadOut, QuadIn); }

float CubicIn(float t) { return Power(t, 3); }
float CubicOut(float t) { return 1 - Power(1 - t, 3); }
float CubicInOut(float t) { return Join(t, CubicIn, CubicOut); }
float CubicOutIn(float t) { return Join(t, CubicOut, CubicIn); }

float QuartIn(float t) { return Power(t, 4); }
float QuartOut(float t) { return 1 - Power(1 - t, 4); }
float QuartInOut(float t) { return Join(t, QuartIn, QuartOut); }
float QuartOutIn(float t) { return Join(t, QuartOut, QuartIn); }

float QuintIn(float t) { return Power(t, 5); }
float QuintOut(float t) { return 1 - Power(1 - t, 5); }
float QuintInOut(float t) { return Join(t, QuintIn, QuintOut); }
float QuintOutIn(float t) { return Join(t, QuintOut, QuintIn); }

float SineIn(float t) { return t == 1 ? 1 : 1 - std::cos(t * kPi / 2); }
float SineOut(float t) { return std::sin(t * kPi / 2); }
// Both halves of Join(t, SineIn, SineOut) reduce to this one formula.
float SineInOut(float t) { return (1 - std::cos(t * kPi)) / 2; }
float SineOutIn(float t) { return Join(t, SineOut, SineIn); }

// A quarter circle: CircIn(0.6) = 1 - 0.8 = 0.2. Beyond 1 the root is of a negative number and
// gives NaN.
float CircIn(float t) { return 1 - std::sqrt(1 - t * t); }
float CircOut(float t) { return std::sqrt(1 - Power(t - 1, 2)); }
float CircInOut(float t) { return Join(t, CircIn, CircOut); }
float CircOutIn(float t) { return Join(t, CircOut, CircIn); }

// Runs below 0 until t reaches overshoot / (overshoot + 1). For an overshoot of 2 that is 2/3, and
// the lowest point is about -0.132.
float BackIn(float t, float overshoot) { return t * t * ((overshoot + 1) * t - overshoot); }
float BackOut(float t, float overshoot) { return 1 - BackIn(1 - t, overshoot); }
// Join halves the dip along with the curve, and the factor makes up for it: 2 becomes 3.1, which
// dips by 0.263, or 0.131 after halving.
float BackInOut(float t, float overshoot) { return Join(t, BackIn, BackOut, 1.55f * overshoot); }
float BackOutIn(float t, float overshoot) { return Join(t, BackOut, BackIn, overshoot); }

// At 0 the power is 2^-10, about 0.00098, so the subtraction brings the start close to 0. The ends
// themselves are returned exactly.
float ExpoIn(float t) { return t == 0 || t == 1 ? t : std::exp2(10 * (t - 1)) - 0.001f; }
float ExpoOut(float t) { return t == 1 ? 1 : 1.001f * (1 - std::exp2(-10 * t)); }
float ExpoOutIn(float t) { return Join(t, ExpoOut, ExpoIn); }
// clang-format on

float ExpoInOut(float t) {
    if (t == 0 || t == 1) return t;
    // w runs from -1 to 1. The first half comes up to 0.495 and the second begins at 0.5025.
    const float w = 2 * t - 1;
    return w < 0 ? std::exp2(10 * w) / 2 - 0.005f : 0.5025f * (2 - std::exp2(-10 * w));
}

float ElasticInHelper(float t, float start, float change, float duration, float amplitude, float period) {
    if (t == 0) return start;
    // left runs from -1 to 0, so the factor on the wave grows from 2^-10 to 1. The duration must
    // not be 0.
    const float left = t / duration - 1;
    if (left == 0) return start + change;
    return start -
           std::exp2(10 * left) * Swing(left * duration, amplitude < std::abs(change), change, amplitude, period);
}

float ElasticOutHelper(float t, float /*start*/, float change, float /*duration*/, float amplitude, float period) {
    // Both ends are exact here: 0 at the start and change at the end.
    if (t == 0 || t == 1) return t * change;
    return std::exp2(-10 * t) * Swing(t, amplitude < change, change, amplitude, period) + change;
}

float ElasticIn(float t, float amplitude, float period) {
    return ElasticInHelper(t, 0, 1, 1, amplitude, period);
}

float ElasticOut(float t, float amplitude, float period) {
    return ElasticOutHelper(t, 0, 1, 1, amplitude, period);
}

float ElasticInOut(float t, float amplitude, float period) {
    if (t == 0 || t == 1) return t;
    const float w = 2 * t - 1;
    // The wave is strongest in the middle, where w is 0 and swing is -0.5, so both branches below
    // meet at 0.5.
    const float swing = std::exp2(-10 * std::abs(w)) * Swing(w, amplitude < 1, 1, amplitude, period) / 2;
    return w < 0 ? -swing : swing + 1;
}

float ElasticOutIn(float t, float amplitude, float period) {
    return t < 0.5f ? ElasticOutHelper(2 * t, 0, 0.5f, 1, amplitude, period)
                    : ElasticInHelper(2 * t - 1, 0.5f, 0.5f, 1, amplitude, period);
}

float BounceOutHelper(float t, float change, float amplitude) {
    constexpr float steepness = 7.565f;
    // At its centre a bounce is down to change - amplitude * (1 - offset). With a change of 1 and
    // an amplitude of 2, the first reaches 0 and the second 0.87.
    const auto bounce = [&](float centre, float offset) {
        return change - amplitude * (1 - (steepness * Power(t - centre, 2) + offset));
    };
    if (t == 1) return change;
    // The first rise ignores the amplitude and arrives at about change when t nears 4/11.
    if (t < 4.f / 11) return change * steepness * t * t;
    if (t < 8.f / 11) return bounce(6.f / 11, 0.5f);
    if (t < 10.f / 11) return bounce(9.f / 11, 0.935f);
    return bounce(21.f / 22, 0.98435f);
}

float BounceOutIn(float t, float amplitude) {
    // The second half is the first turned about the middle point, 1 - f(1 - t), so both give 0.5
    // at half time.
    return t < 0.5f ? BounceOutHelper(2 * t, 0.5f, amplitude) : 1 - BounceOutHelper(2 - 2 * t, 0.5f, amplitude);
}

// clang-format off
float BounceIn(float t, float amplitude) { return 1 - BounceOut(1 - t, amplitude); }
float BounceOut(float t, float amplitude) { return BounceOutHelper(t, 1, amplitude); }
float BounceInOut(float t, float amplitude) { return Join(t, BounceIn, BounceOut, amplitude); }

float ElasticIn_Simple(float t) { return ElasticIn(t, simpleAmplitude, simplePeriod); }
float ElasticOut_Simple(float t) { return ElasticOut(t, simpleAmplitude, simplePeriod); }
float ElasticInOut_Simple(float t) { return ElasticInOut(t, simpleAmplitude, simplePeriod); }
float ElasticOutIn_Simple(float t) { return ElasticOutIn(t, simpleAmplitude, simplePeriod); }

float BackIn_Simple(float t) { return BackIn(t, simpleOvershoot); }
float BackOut_Simple(float t) { return BackOut(t, simpleOvershoot); }
float BackInOut_Simple(float t) { return BackInOut(t, simpleOvershoot); }
float BackOutIn_Simple(float t) { return BackOutIn(t, simpleOvershoot); }

float BounceIn_Simple(float t) { return BounceIn(t, simpleBounce); }
float BounceOut_Simple(float t) { return BounceOut(t, simpleBounce); }
float BounceInOut_Simple(float t) { return BounceInOut(t, simpleBounce); }
float BounceOutIn_Simple(float t) { return BounceOutIn(t, simpleBounce); }
// clang-format on

float Smooth(float t) {
    t = engine::Clamp01(t);
    // The slope is 0 at both ends; 0.25 gives 0.0625 * 2.5 = 0.15625.
    return t * t * (3 - 2 * t);
}

float Fade(float t) {
    t = engine::Clamp01(t);
    // Here the second derivative is 0 at both ends too, so the acceleration also starts and stops
    // smoothly.
    return Power(t, 3) * (t * (6 * t - 15) + 10);
}

float Spring(float t) {
    t = engine::Clamp01(t);
    // The clamp above matters here: pow of a negative base with a fractional exponent is NaN. At 1
    // the wobble is gone and the result is 1.
    const float wobble = std::sin(t * kPi * (2.5f * Power(t, 3) + 0.2f)) * std::pow(1 - t, 2.2f);
    return (1 + 1.2f * (1 - t)) * (t + wobble);
}

float Punch(float amplitude, float t) {
    // The sine is not 0 at t = 1, so the end is set by hand to leave nothing behind.
    if (t == 0 || t == 1) return 0;
    return std::exp2(-10 * t) * amplitude * std::sin(t * 2 * kPi / 0.3f);
}

float Lerp(float src, float dest, float v) {
    return Blend(src, dest, v);
}

engine::Vector2 Lerp(engine::Vector2 src, engine::Vector2 dest, float v) {
    return Blend(src, dest, v);
}

engine::Vector3 Lerp(engine::Vector3 src, engine::Vector3 dest, float v) {
    return Blend(src, dest, v);
}

engine::Color Lerp(engine::Color src, engine::Color dest, float v) {
    return Blend(src, dest, v);
}

engine::Rect Lerp(const engine::Rect& src, const engine::Rect& dest, float v) {
    return {Blend(src.x, dest.x, v), Blend(src.y, dest.y, v), Blend(src.width, dest.width, v),
            Blend(src.height, dest.height, v)};
}

}  // namespace exEase
