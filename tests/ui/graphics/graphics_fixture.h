#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/canvas/events/handlers.h"
#include "engine/canvas/graphics/graphic.h"
#include "engine/render/sprite.h"
#include "support/engine/canvas_rig.h"
#include "support/engine/harness.h"
#include "support/engine/pixels.h"

namespace test {

/// A sprite of the whole picture, point-filtered so that pixels read back exactly.
engine::Ref<engine::Sprite> MakeSprite(const engine::Bitmap& pixels, engine::Vector4 border = {},
                                       float pixelsPerUnit = 100);
/// A picture of one colour.
engine::Bitmap Plain(int width, int height, engine::Color color);

/// The positions of the mesh, vertex by vertex.
std::vector<engine::Vector2> PositionsOf(const engine::Graphic& graphic);

/// Counts the clicks that reach it.
struct ClickTarget : engine::Graphic, engine::PointerClickHandler {
    void OnPointerClick(engine::PointerEvent&) override { ++clicks; }
    int clicks = 0;
};

/// A drawn canvas of 200 by 200 pixels whose tests log no error.
class GraphicsPicture : public testing::Test {
protected:
    GraphicsPicture();
    ~GraphicsPicture() override { EXPECT_EQ(log.Errors(), std::vector<std::string>{}); }

    template <class T>
    engine::Ref<T> Add(const engine::Rect& area, const engine::Ref<engine::Component>& parent = {}) const {
        return rig.Add<T>(area, parent);
    }

    test::LogCapture log;
    test::CanvasRig rig{{200, 200}};
};

}  // namespace test
