/*
 * Compares vectors and rectangles within a tolerance, reporting the actual values on failure, and
 * measures components relative to their parent.
 */
#pragma once

#include <fmt/core.h>
#include <gtest/gtest.h>

#include "engine/canvas/rect_transform.h"

namespace test {

inline testing::AssertionResult Near(engine::Vector2 actual, engine::Vector2 expected, float tolerance = 0.01f) {
    // A NaN distance fails this comparison, so it counts as a mismatch.
    if (Distance(actual, expected) <= tolerance) return testing::AssertionSuccess();
    return testing::AssertionFailure() << fmt::format("it is ({}, {})", actual.x, actual.y);
}

inline testing::AssertionResult Near(const engine::Rect& actual, const engine::Rect& expected) {
    if (Near(actual.Min(), expected.Min()) && Near(actual.Max(), expected.Max())) return testing::AssertionSuccess();
    return testing::AssertionFailure() << fmt::format("it is ({}, {}, {}, {})", actual.x, actual.y, actual.width,
                                                      actual.height);
}

/// The component's rectangle, counted from its parent's bottom-left corner.
inline engine::Rect AreaOf(const engine::Ref<engine::Component>& component) {
    const engine::RectTransform& own = *engine::RectTransform::Of(component->Owner());
    // Both positions count from the parent's pivot. In a 400 by 200 parent with a central pivot,
    // whose minimum is (-200, -100), a child at (-90, 40) gets the shift (110, 140).
    const engine::Vector2 shift =
        own.LocalPosition().XY() - engine::RectTransform::Of(own.Parent().Get())->LocalRect().Min();
    return engine::Rect::MinMax(own.LocalRect().Min() + shift, own.LocalRect().Max() + shift);
}

}  // namespace test
