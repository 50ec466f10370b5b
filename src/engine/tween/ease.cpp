/*
 * Turns an easing code and a time into a progress by plain arithmetic, with no state kept between
 * calls. EvaluateEase settles both ends and the linear case, then sends the code by its range to
 * the family table or to the flashes. The flashes fold the time into strokes and call EvaluateEase
 * again with a simpler code, so that recursion goes one level deep.
 */
#include "engine/tween/ease.h"

#include <array>
#include <cmath>

#include "engine/math/scalar.h"

namespace engine {
namespace {

using Shape = float (*)(float);

float Sine(float t) {
    return 1 - std::cos(t * kPi / 2);
}

template <int exponent>
float Power(float t) {
    return std::pow(t, static_cast<float>(exponent));
}

float Exponential(float t) {
    return std::exp2(10 * (t - 1));
}

float Circular(float t) {
    return 1 - std::sqrt(1 - t * t);
}

template <int periodPercent>
float Elastic(float t) {
    constexpr float period = periodPercent / 100.0f;
    // The quarter-period shift puts the sine at -1 when t is 1, so the curve lands on 1 there.
    return -Exponential(t) * std::sin((t - 1 - period / 4) * 2 * kPi / period);
}

/// 1.70158 overshoots by a tenth. The in-out form, whose halves are half as high, needs more for the same look.
template <bool halved>
float Back(float t) {
    constexpr float overshoot = halved ? 1.70158f * 1.525f : 1.70158f;
    return t * t * ((overshoot + 1) * t - overshoot);
}

float Bounce(float t) {
    struct Arc {
        float end, centre, depth;
    };
    constexpr std::array<Arc, 4> arcs{
        {{1, 0, 1}, {2, 1.5f, 0.25f}, {2.5f, 2.25f, 0.0625f}, {2.75f, 2.625f, 0.015625f}}};
    // Walks the arcs from the far end: t = 0.5 gives position 1.375, in the second arc, so 0.25 -
    // 0.125 * 0.125 = 0.234375.
    const float position = (1 - t) * arcs.back().end;
    for (const Arc& arc : arcs) {
        if (position <= arc.end) return arc.depth - (position - arc.centre) * (position - arc.centre);
    }
    return 0;
}

/// A family is given by its "in" curve; "out" is that turned round, and "in-out" joins the two.
struct Family {
    Shape in;
    Shape half = in;
};

constexpr std::array<Family, 10> families{{
    {Sine},
    {Power<2>},
    {Power<3>},
    {Power<4>},
    {Power<5>},
    {Exponential},
    {Circular},
    {Elastic<30>, Elastic<45>},
    {Back<false>, Back<true>},
    {Bounce},
}};

float EvaluateFamily(Ease ease, float t) {
    // Needs the enum to keep in, out and in-out together and in table order: OutCubic is 9, so the
    // index is 7, which is row 2, form 1.
    const int index = static_cast<int>(ease) - static_cast<int>(Ease::InSine);
    const Family& family = families[index / 3];
    switch (index % 3) {
        case 0:
            return family.in(t);
        case 1:
            return 1 - family.in(1 - t);
        default:
            return t < 0.5f ? family.half(2 * t) / 2 : 1 - family.half(2 - 2 * t) / 2;
    }
}

float EvaluateFlash(Ease ease, float t) {
    constexpr std::array strokeEases{Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad};
    const float strokes = 3 * t;
    // Up, down and up again: t = 0.5 is 1.5 strokes and height 0.5, t = 0.9 is 2.7 strokes and
    // height 0.7.
    const float height = strokes < 2 ? 1 - std::abs(strokes - 1) : strokes - 2;
    return EvaluateEase(strokeEases[static_cast<int>(ease) - static_cast<int>(Ease::Flash)], height);
}

}  // namespace

float EvaluateEase(Ease ease, float time) {
    // The negated test sends NaN to 0 as well. Some curves miss the ends by themselves:
    // Exponential(0) is 1/1024, not 0.
    if (!(time > 0)) return 0;
    if (time >= 1) return 1;
    if (ease == Ease::Linear) return time;
    if (ease >= Ease::InSine && ease <= Ease::InOutBounce) return EvaluateFamily(ease, time);
    if (ease >= Ease::Flash && ease <= Ease::InOutFlash) return EvaluateFlash(ease, time);
    return EvaluateFamily(Ease::OutQuad, time);
}

}  // namespace engine
