/*
 * Drives a widget that draws line segments and checks the mesh that comes out. Segments arrive one
 * at a time from code, as a whole list from a script table, or as world points brought into the
 * widget's own space. A forced canvas update then turns the stored segments into quads, and the
 * tests compare positions, index counts and the running total of rebuilds. The last test draws a
 * frame and samples its pixels instead.
 */
#include "ui/widgets/graphics/graphic_drawer.h"
#include "engine/canvas/canvas_update.h"
#include "engine/lua/lua_error.h"
#include "engine/render/camera.h"
#include "graphics_fixture.h"
#include "support/engine/lua_state.h"

namespace {

using namespace engine;
using test::IsColor;

/// Within a thousandth.
testing::Matcher<std::vector<Vector2>> Corners(std::vector<Vector2> expected) {
    // Order and length count as well as closeness: the nth actual point is held against the nth
    // expected one, and a missing or extra point fails the match.
    std::vector<testing::Matcher<Vector2>> each;
    for (const Vector2 corner : expected) {
        // The corner is captured by value because the matcher runs after this loop has ended.
        each.push_back(testing::Truly([corner](Vector2 actual) { return Distance(actual, corner) < 1e-3f; }));
    }
    return testing::ElementsAreArray(each);
}

TEST(GraphicDrawer, BuildsAQuadOfTheWidthOnThePositiveSide) {
    const test::CanvasRig rig;
    const auto drawer = rig.Add<GraphicDrawer>({0, 0, 100, 100});
    struct Case {
        Vector2 from, to;
        std::vector<Vector2> corners;
    };
    // Each corner lies one unit off the segment, first on the side where x grows or, if x does not
    // change, where y grows. For (0, 0) to (-3, -3) that offset is (0.7071, -0.7071). A segment of
    // no length has no direction, yet it still yields four vertices, offset straight up and down.
    const Case cases[] = {
        {{0, 0}, {10, 0}, {{0, 1}, {10, 1}, {10, -1}, {0, -1}}},
        {{0, 0}, {0, 10}, {{1, 0}, {1, 10}, {-1, 10}, {-1, 0}}},
        {{5, 5}, {5, 5}, {{5, 6}, {5, 6}, {5, 4}, {5, 4}}},
        {{0, 0}, {-3, -3}, {{0.7071f, -0.7071f}, {-2.2929f, -3.7071f}, {-3.7071f, -2.2929f}, {-0.7071f, 0.7071f}}},
    };
    for (const Case& line : cases) {
        // Without this the quads of earlier cases would stay in the mesh and the four-corner match
        // would fail.
        drawer->Clear();
        drawer->AddLinePoint(line.from, line.to, 1);
        Canvases::ForceUpdate();
        EXPECT_THAT(test::PositionsOf(*drawer), Corners(line.corners)) << line.to.x << ", " << line.to.y;
    }
    // These are the vertices of the last case, still in the mesh after the loop. Six indices over
    // four vertices make two triangles that share corners.
    const auto vertices = drawer->GetRenderer().Geometry().Vertices();
    EXPECT_EQ(vertices[1].uv0, (Vector2{0, 1}));
    EXPECT_EQ(vertices[2].uv0, (Vector2{1, 0}));
    EXPECT_EQ(vertices[3].uv0, (Vector2{1, 1}));
    EXPECT_EQ(drawer->GetRenderer().Geometry().Indices().size(), 6u);
}

TEST(GraphicDrawer, AnInactiveDrawerIsEmptyAndAnEmptyOneIsNotRebuiltByClear) {
    const test::CanvasRig rig;
    const auto drawer = rig.Add<GraphicDrawer>({0, 0, 100, 100});
    drawer->AddLinePoint({0, 0}, {10, 10}, 2);
    drawer->AddLinePoint({0, 0}, {10, 0}, 3);
    Canvases::ForceUpdate();
    EXPECT_EQ(drawer->GetRenderer().Geometry().VertexCount(), 8);

    // The segments outlive deactivation: switching the object off and on brings back two quads of
    // four vertices with nothing added again.
    drawer->Owner().SetActive(false);
    drawer->Owner().SetActive(true);
    Canvases::ForceUpdate();
    EXPECT_EQ(drawer->GetRenderer().Geometry().VertexCount(), 8);

    drawer->Clear();
    Canvases::ForceUpdate();
    EXPECT_EQ(drawer->GetRenderer().Geometry().VertexCount(), 0);
    // The counter is shared by all graphics and keeps growing, so a test can compare differences
    // but not absolute values.
    const std::int64_t before = Graphic::TotalRebuilds();
    drawer->Clear();
    Canvases::ForceUpdate();
    EXPECT_EQ(Graphic::TotalRebuilds(), before);
}

TEST(GraphicDrawer, TakesSegmentsFromAScriptListAndStopsAtABadOne) {
    const test::CanvasRig rig;
    const auto drawer = rig.Add<GraphicDrawer>({0, 0, 100, 100});
    test::LuaState lua;
    // This segment has to be gone afterwards: the list replaces what was there, so two lines are
    // expected and not three.
    drawer->AddLinePoint({0, 0}, {1, 1}, 1);
    drawer->SetLinePoints(lua.Eval<LuaTableRef>(
        "{ {from = {x = 0, y = 0}, to = {x = 10, y = 0}, type = 2.9}, {from = {x = 1, y = 2}, to = {x = 3, y = 4}, "
        "type = -1} }"));
    ASSERT_EQ(drawer->Lines().size(), 2u);
    EXPECT_EQ(drawer->Lines()[0].to, (Vector2{10, 0}));
    // A fractional type is cut towards zero, 2.9 to 2, and a negative one is kept as it is. Both
    // segments still get a quad, hence the eight vertices below.
    EXPECT_EQ(drawer->Lines()[0].type, 2);
    EXPECT_EQ(drawer->Lines()[1].type, -1);
    Canvases::ForceUpdate();
    EXPECT_EQ(drawer->GetRenderer().Geometry().VertexCount(), 8);

    // Each list starts with a good segment and then fails on a number in place of a table, on
    // missing coordinates, or on a type that is not a number. The old lines are dropped before
    // reading, so exactly the good segment remains after the throw.
    for (const char* bad : {"{ {from = {x = 0, y = 0}, to = {x = 5, y = 0}, type = 1}, 7 }",
                            "{ {from = {x = 0, y = 0}, to = {x = 5, y = 0}, type = 1}, {from = {x = 0}, to = {}} }",
                            "{ {from = {x = 0, y = 0}, to = {x = 5, y = 0}, type = 1}, {from = {x = 0, y = 0}, to = "
                            "{x = 1, y = 1}, type = 'two'} }"}) {
        EXPECT_THROW(drawer->SetLinePoints(lua.Eval<LuaTableRef>(bad)), LuaError) << bad;
        ASSERT_EQ(drawer->Lines().size(), 1u) << bad;
        EXPECT_EQ(drawer->Lines()[0].to, (Vector2{5, 0}));
        // Read after the throw, so an unchanged total means that the failed call left no rebuild
        // pending.
        const std::int64_t before = Graphic::TotalRebuilds();
        Canvases::ForceUpdate();
        EXPECT_EQ(Graphic::TotalRebuilds(), before) << "the bad list is not announced";
    }
}

TEST(GraphicDrawer, BringsWorldPointsIntoItsOwnSpaceThroughTheUiCamera) {
    const test::CanvasRig rig{{200, 100}};
    const auto drawer = rig.Add<GraphicDrawer>({100, 50, 80, 40});
    // The corners run bottom-left, top-left, top-right, bottom-right. The rectangle is 80 by 40
    // about its pivot, so corner 0 is (-40, -20) and corner 2 is (40, 20) in its own space.
    const std::array<Vector3, 4> corners = drawer->Rectangle().WorldCorners();
    drawer->AddLineWorldPoint(corners[0], corners[2], 1);
    EXPECT_NEAR(Distance(drawer->Lines()[0].from, {-40, -20}), 0, 1e-3f);
    EXPECT_NEAR(Distance(drawer->Lines()[0].to, {40, 20}), 0, 1e-3f);

    test::LuaState lua;
    // The script gets x and y alone; the depth of the corner is dropped.
    lua.Set("a", corners[1].XY());
    lua.Set("b", corners[3].XY());
    drawer->SetLineWorldPoints(lua.Eval<LuaTableRef>("{ {from = a, to = b, type = 3} }"));
    ASSERT_EQ(drawer->Lines().size(), 1u);
    EXPECT_NEAR(Distance(drawer->Lines()[0].from, {-40, 20}), 0, 1e-3f);
    EXPECT_NEAR(Distance(drawer->Lines()[0].to, {40, -20}), 0, 1e-3f);
}

class GraphicDrawerPicture : public test::GraphicsPicture {};

TEST_F(GraphicDrawerPicture, DrawsEachTypeInItsColourAndOthersBlue) {
    const auto drawer = Add<GraphicDrawer>({0, 0, 200, 200});
    drawer->lineWidth = 6;
    drawer->lineColor1 = Color::red;
    drawer->lineColor2 = Color::green;
    drawer->lineColor3 = Color::yellow;
    // Segment coordinates count from the middle of the rectangle, which is pixel (100, 100) of the
    // frame, so y = 60 shows up at row 160.
    drawer->AddLinePoint({-80, 60}, {80, 60}, 1);
    drawer->AddLinePoint({-80, 20}, {80, 20}, 2);
    drawer->AddLinePoint({-80, -20}, {80, -20}, 3);
    drawer->AddLinePoint({-80, -60}, {80, -60}, 0);
    drawer->AddLinePoint({-90, -90}, {-20, 0}, 4);
    drawer->AddLinePoint({-20, 0}, {50, -90}, 1);

    const Bitmap frame = test::DrawFrame("graphic-drawer");
    EXPECT_THAT(frame.At(100, 160), IsColor(Color::red));
    EXPECT_THAT(frame.At(100, 120), IsColor(Color::green));
    // Sampled at x = 150 to keep clear of the diagonals: at y = -60 the last one passes x = 27,
    // which is column 127.
    EXPECT_THAT(frame.At(150, 80), IsColor(Color::yellow));
    EXPECT_THAT(frame.At(150, 40), IsColor(Color::blue));
    // A width of 6 about row 160 covers 157 to 163, so row 164 is already background.
    EXPECT_THAT(frame.At(100, 164), IsColor(Color::black)) << "three units either side";
    EXPECT_THAT(frame.At(100, 140), IsColor(Color::black));
}

}  // namespace
