#pragma once

#include "engine/render/drawing.h"
#include "support/engine/harness.h"
#include "support/engine/pixels.h"

namespace test {

/// A screen of 64 by 64 pixels, on which the camera shows x and y from -1 to 1. No test may leave a GL error behind.
class DrawingTest : public testing::Test {
protected:
    DrawingTest() { OpenScreen(); }
    void TearDown() override;

    /// A material whose fragments get `color`, a GLSL expression that may use `uv` and `position` (the mesh's own).
    static engine::Ref<engine::Material> Painting(std::string_view color, std::string_view directives = "");

    engine::Ref<engine::Camera> camera = MakeCamera();
    LogCapture log;
};

}  // namespace test
