/*
 * Fixes the values of the easing curves, which are looked up by kind and called as plain functions
 * of time. One test checks the ends of every curve, the other samples points where the constants
 * and branches show.
 */
#include <gmock/gmock.h>

#include "foundation/ex_ease.h"

using exEase::Type;

TEST(Ease, EveryKindRunsFromZeroToOne) {
    // Kinds are the numbers 0 to 43 without gaps, and 44 must throw. A new kind at the end needs
    // both numbers raised.
    for (int kind = 0; kind < 44; ++kind) {
        const exEase::easeCallback curve = exEase::TypeToFunction(static_cast<Type>(kind));
        EXPECT_NEAR(curve(0), 0, 1e-6) << kind;
        EXPECT_NEAR(curve(1), 1, 1e-6) << kind;
    }
    EXPECT_THROW(exEase::TypeToFunction(static_cast<Type>(44)), std::out_of_range);
}

TEST(Ease, KeepsItsOddConstants) {
    // CubicOutIn at 0.25 gives (1 - 0.5 * 0.5 * 0.5) / 2 = 0.4375. The two BounceOut times next to
    // each other, 0.3636 and 4/11, lie on either side of a branch, where the curve drops from
    // about 1 to about 0.5. The expected values are rounded to five decimals, hence the tolerance
    // of 2e-5.
    const std::tuple<Type, float, float> cases[] = {
        {Type::QuadInOut, 0.75f, 0.875f},       {Type::CubicOutIn, 0.25f, 0.4375f},
        {Type::QuartOut, 0.5f, 0.9375f},        {Type::ExpoOut, 0.5f, 0.96972f},
        {Type::ExpoIn, 0.5f, 0.03025f},         {Type::ExpoInOut, 0.25f, 0.010625f},
        {Type::ExpoInOut, 0.5f, 0.5025f},       {Type::ExpoInOut, 0.75f, 0.98930f},
        {Type::BounceOut, 0.3636f, 1.00013f},   {Type::BounceOut, 4.f / 11, 0.50017f},
        {Type::BounceOut, 6.f / 11, 0},         {Type::BounceOut, 0.8f, 0.875f},
        {Type::ElasticOut, 0.5f, 0.96875f},     {Type::ElasticIn, 0.5f, 0.03125f},
        {Type::ElasticInOut, 0.25f, 0.015625f}, {Type::BackIn, 0.5f, -0.125f},
        {Type::BackInOut, 0.25f, -0.13125f},    {Type::Fade, 2, 1},
        {Type::Spring, 0.5f, 1.05102f},
    };
    for (const auto& [kind, t, eased] : cases) {
        EXPECT_NEAR(exEase::TypeToFunction(kind)(t), eased, 2e-5) << static_cast<int>(kind) << " at " << t;
    }
    EXPECT_NEAR(exEase::Punch(1, 0.1f), 0.43301, 1e-5);
    // Time is not clamped to 1: twice the way from 0 to 10 is 20.
    EXPECT_EQ(exEase::Lerp(0, 10, 2), 20);
}
