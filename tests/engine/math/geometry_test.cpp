/*
 * Fixes the conventions and edge cases of the maths code with worked values: rotations, degenerate
 * input, damping, curves and random ranges. The tests share no state of their own, and the random
 * generator is seeded anew for each draw.
 */
#include <gtest/gtest.h>

#include "engine/math/curve.h"
#include "engine/math/random.h"
#include "engine/math/shapes.h"

namespace {

using namespace engine;

TEST(Rotations, AreLeftHandedAndReadBackInRange) {
    // A turn of 30 degrees about y moves forward towards right: x is sin 30 = 0.5 and z is cos 30.
    EXPECT_EQ(Quaternion::Euler(0, 30, 0) * Vector3::forward, (Vector3{0.5f, 0, std::sqrt(0.75f)}));
    EXPECT_EQ(Quaternion::Euler(90, 0, 0) * Vector3::forward, Vector3::down);
    // z first: right becomes up, which x turns to forward, which y turns to right.
    EXPECT_EQ(Quaternion::Euler(90, 90, 90) * Vector3::right, Vector3::right);

    const std::pair<Vector3, Vector3> cases[] = {{{10, 200, 30}, {10, 200, 30}},
                                                 {{-10, -90, -30}, {350, 270, 330}},
                                                 {{0, 360, 0}, {}},
                                                 {{90, 40, 0}, {90, 40, 0}}};
    for (const auto& [written, read] : cases)
        EXPECT_LT(Distance(Quaternion::Euler(written).EulerAngles(), read), 1e-3f);

    const Vector3 direction = Normalized(Vector3{1, 2, -3});
    EXPECT_EQ(Quaternion::LookRotation(direction) * Vector3::forward, direction);
    EXPECT_EQ(Quaternion::LookRotation(Vector3::up) * Vector3::forward, Vector3::up);
    // Opposite directions have no single axis of rotation between them, so one has to be chosen.
    EXPECT_EQ(Quaternion::FromToRotation(direction, -direction) * direction, -direction);
}

TEST(Geometry, DegenerateInputGivesPlainAnswers) {
    EXPECT_TRUE(Identical(Normalized(Vector3{1e-6f, 0, 0}), Vector3::zero));
    EXPECT_EQ(Angle(Vector3::up, Vector3::zero), 0);
    EXPECT_TRUE(Identical(Quaternion::LookRotation({}), Quaternion::identity));
    EXPECT_EQ(Lerp(Vector3::zero, Vector3::one, 7), Vector3::one);
    EXPECT_EQ(Inverse(Matrix4::TRS({}, {}, {0, 1, 1})).MultiplyPoint(Vector3::one), Vector3::zero);
    EXPECT_EQ(ToInt(NAN), 0);
    EXPECT_EQ(ToInt(-1e30), std::numeric_limits<int>::min());
    // 2 to the power of 63 is one more than the largest value, so the result is held at the limit.
    EXPECT_EQ(ToInt<std::int64_t>(0x1p63), std::numeric_limits<std::int64_t>::max());
}

TEST(Smoothing, ArrivesWithoutOvershooting) {
    float value = 0, velocity = 0;
    for (int i = 0; i < 100; ++i) {
        const float next = SmoothDamp(value, 10, velocity, 0.2f, 0.02f);
        EXPECT_TRUE(next >= value && next <= 10);
        value = next;
    }
    EXPECT_NEAR(value, 10, 1e-3f);
}

TEST(Curves, FollowTangentsAndHoldTheirEnds) {
    EXPECT_FLOAT_EQ(Curve::Linear(1, 0, 3, 10).Evaluate(1.5f), 2.5f);
    // With flat ends the curve is 3tt - 2ttt, which at 0.25 gives 0.1875 - 0.03125.
    EXPECT_FLOAT_EQ(Curve::EaseInOut(0, 0, 1, 1).Evaluate(0.25f), 0.15625f);
    EXPECT_EQ(Curve::Linear(1, 0, 3, 10).Evaluate(9), 10);
    // The keys are given out of order and have to be sorted by time; the infinite tangent holds 2
    // until the key at 1.
    EXPECT_EQ(Curve({{1, 5}, {0, 2, 0, kInfinity}}).Evaluate(0.9f), 2);
}

TEST(Random, RepeatsFromASeedAndExcludesTheTop) {
    const auto draw = [] {
        Random::Seed(7);
        std::vector<int> counts(4);
        // The fourth slot is there to catch a 3, which Range must not return.
        for (int i = 0; i < 300; ++i) ++counts.at(Random::Range(0, 3));
        return counts;
    };
    EXPECT_EQ(draw(), draw());
    EXPECT_GT(draw()[2], 0);
    EXPECT_EQ(draw()[3], 0);
}

}  // namespace
