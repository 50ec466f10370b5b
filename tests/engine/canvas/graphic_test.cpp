/*
 * Checks when graphics rebuild and what geometry they and images produce, without looking at
 * pixels. An update runs the rebuilds that are pending, and the tests then read the vertices kept
 * by the renderer or count the calls made. The image tests turn those vertices back into
 * rectangles on the canvas and in the texture, so expected values can be worked out from the
 * sprite's size and borders.
 */
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/canvas_update.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/image_geometry.h"
#include "engine/canvas/graphics/mesh_modifier.h"
#include "engine/render/sprite.h"
#include "near.h"
#include "support/engine/canvas_rig.h"
#include "support/engine/harness.h"

namespace engine {
namespace {

using test::Near;

struct Counting : Graphic {
    void OnPopulateMesh(VertexHelper& mesh) override {
        ++populated;
        Graphic::OnPopulateMesh(mesh);
        // Runs while the rebuild is still under way, which lets a test mark another graphic in the
        // middle of an update.
        if (onPopulate) onPopulate();
    }
    void UpdateMaterial() override { ++materialUpdates; }

    Action onPopulate;
    int populated = 0;
    int materialUpdates = 0;
};

struct Shift : MeshModifier {
    void ModifyMesh(VertexHelper& mesh) override {
        for (UIVertex& vertex : mesh.Vertices()) vertex.position.x = vertex.position.x * factor + 1;
        // Index 99 is beyond the vertices of the quad, so this triangle must be dropped; the test
        // expects the quad's 6 indices and no more.
        mesh.AddTriangle(0, 1, 99);
    }

    float factor = 1;
};

TEST(Graphic, RebuildsOnlyWhatIsMarkedAndOnlyOnce) {
    const test::CanvasRig rig;
    const auto graphic = rig.Add<Counting>({0, 0, 10, 10});
    const auto rebuilds = [&] {
        test::Step();
        // Reads and clears the counters together, so each call tells what happened since the one
        // before.
        return std::pair(std::exchange(graphic->populated, 0), std::exchange(graphic->materialUpdates, 0));
    };
    EXPECT_EQ(rebuilds(), std::pair(1, 1));

    // White is the colour it already has, and moving, reparenting, fading and tinting leave the
    // vertices as they are, so none of these may cost a rebuild.
    graphic->SetColor(Color::white);
    graphic->Rectangle().SetAnchoredPosition({50, 50});
    graphic->GetTransform().SetParent(rig.AddRect({}));
    graphic->Owner().AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    graphic->GetRenderer().SetTint(Color::red);
    EXPECT_EQ(rebuilds(), std::pair(0, 0));

    // Two reasons to rebuild in one frame must lead to a single rebuild.
    graphic->SetColor(Color::red);
    graphic->Rectangle().SetSizeDelta({20, 20});
    EXPECT_EQ(rebuilds(), std::pair(1, 0));
    graphic->SetMaterialDirty();
    EXPECT_EQ(rebuilds(), std::pair(0, 1));
    rig.canvas->SetScaleFactor(2);
    EXPECT_EQ(rebuilds(), std::pair(1, 1));

    const auto later = rig.Add<Counting>({0, 0, 10, 10});
    // The mark is set while the update is already rebuilding. It must not be lost, and the graphic
    // has to be rebuilt within the same step.
    later->onPopulate = [&] { graphic->SetVerticesDirty(); };
    graphic->GetTransform().SetAsFirstSibling();
    EXPECT_EQ(rebuilds(), std::pair(1, 0));
}

TEST(Graphic, ModifiersRunInComponentOrderEvenWhenDisabled) {
    const test::CanvasRig rig;
    const auto graphic = rig.Add<Graphic>({0, 0, 10, 10});
    const auto first = graphic->Owner().AddComponent<Shift>();
    first->SetEnabled(false);
    graphic->Owner().AddComponent<Shift>()->factor = 10;
    const VertexHelper& mesh = graphic->GetRenderer().Geometry();

    Canvases::ForceUpdate();
    // The left edge is at -5: the first modifier gives -5 + 1 = -4, the second -4 * 10 + 1 = -39.
    // The other order would give -48, and skipping the disabled one -49.
    EXPECT_EQ(mesh.Vertices()[0].position.x, -39);
    EXPECT_EQ(mesh.Indices().size(), 6u);

    DestroyNow(first);
    Canvases::ForceUpdate();
    EXPECT_EQ(mesh.Vertices()[0].position.x, -49);
}

class ImageTest : public testing::Test {
protected:
    struct Quad {
        Rect area;
        Rect pixels;
    };

    // With the pivot in the lower left corner, vertex positions count from 0 and can be compared
    // directly with the expected areas.
    ImageTest() { image->Rectangle().SetPivot({0, 0}); }

    /// 40 by 20 pixels of a texture of 100 by 100.
    static Ref<Sprite> MakeSprite(Vector4 border = {}, float pixelsPerUnit = 100) {
        return MakeAsset<Sprite>(MakeAsset<Texture2D>(Bitmap(100, 100)), Rect{10, 10, 40, 20}, Vector2{}, pixelsPerUnit,
                                 border);
    }

    // The result points into the renderer's geometry, so use it before building again.
    std::span<const UIVertex> Build(Vector2 size) {
        image->Rectangle().SetSizeDelta(size);
        Canvases::ForceUpdate();
        return image->GetRenderer().Geometry().Vertices();
    }

    std::vector<Quad> Quads(Vector2 size) {
        std::vector<Quad> quads;
        // Expects four vertices a quad, starting at the lower left, then upper left and upper
        // right. The texture is 100 pixels wide and high, so uv times 100 gives pixels.
        for (auto rest = Build(size); !rest.empty(); rest = rest.subspan(4)) {
            EXPECT_EQ(rest[1].position, (Vector3{rest[0].position.x, rest[2].position.y}));
            quads.push_back({Rect::MinMax(rest[0].position.XY(), rest[2].position.XY()),
                             Rect::MinMax(rest[0].uv0 * 100, rest[2].uv0 * 100)});
        }
        return quads;
    }

    test::CanvasRig rig;
    Ref<Image> image = rig.Add<Image>({});
};

TEST_F(ImageTest, TheOverrideDecidesSizeAndAspect) {
    image->SetSprite(MakeSprite());
    image->SetOverrideSprite(MakeSprite({}, 50));
    // A stretched rectangle takes its size from its parent, so the native size has to undo that
    // too. The override has 50 pixels per unit instead of 100, which doubles 40 by 20 to 80 by 40.
    image->Rectangle().Stretch();
    image->SetNativeSize();
    EXPECT_TRUE(Near(image->Rectangle().Size(), {80, 40}));

    image->SetOverrideSprite(nullptr);
    EXPECT_EQ(image->PreferredWidth(), 40);
    // Setting what an image already holds keeps it.
    image->SetSprite(image->GetSprite());
    image->SetMaterial(image->GetMaterial());
    EXPECT_TRUE(image->GetSprite());
    EXPECT_EQ(image->PreferredWidth(), 40);
    image->SetPreserveAspect(true);
    // The sprite is twice as wide as high, so a square of 100 keeps a strip 50 high, placed at the
    // pivot.
    const Quad quad = Quads({100, 100}).at(0);
    EXPECT_TRUE(Near(quad.area, {0, 0, 100, 50}));
    EXPECT_TRUE(Near(quad.pixels, {10, 10, 40, 20}));
}

TEST_F(ImageTest, SlicedBordersKeepTheirSizeWhileTheyFit) {
    // The borders are left 4, bottom 2, right 12 and top 6. The centre is thus 200 - 16 = 184 by
    // 100 - 8 = 92, from 24 by 12 pixels.
    image->SetSprite(MakeSprite({4, 2, 12, 6}));
    image->SetType(Image::Type::Sliced);
    std::vector<Quad> quads = Quads({200, 100});
    ASSERT_EQ(quads.size(), 9u);
    EXPECT_TRUE(Near(quads[4].area, {4, 2, 184, 92}));
    EXPECT_TRUE(Near(quads[4].pixels, {14, 12, 24, 12}));

    image->SetFillCenter(false);
    EXPECT_EQ(Quads({200, 100}).size(), 8u);
    // The side borders need 16 units and get 8, so they shrink by half to 2 and 6. The height has
    // room, so the top border stays 6.
    EXPECT_TRUE(Near(Quads({8, 100}).back().area, {2, 94, 6, 6}));
    EXPECT_TRUE(Quads({0, 100}).empty());
    EXPECT_TRUE(Quads({-5, -5}).empty());
}

TEST_F(ImageTest, TilesAreCutAtTheFarEdgesAndBoundedInNumber) {
    image->SetSprite(MakeSprite());
    image->SetType(Image::Type::Tiled);
    // Tiles of 40 by 20 need three columns and two rows here. The last one is cut to 20 by 5 and
    // shows just as many pixels, so it is not squeezed.
    const std::vector<Quad> quads = Quads({100, 25});
    ASSERT_EQ(quads.size(), 6u);
    EXPECT_TRUE(Near(quads.back().area, {80, 20, 20, 5}));
    EXPECT_TRUE(Near(quads.back().pixels, {10, 10, 20, 5}));
    // The number of tiles is far too large to build or even to count in an integer, so the limit
    // has to hold before any conversion.
    EXPECT_LE(Build({1e30f, 1e9f}).size(), 4u * ImageGeometry::kMaxTiles);
}

TEST_F(ImageTest, FillsCoverTheirPart) {
    using Method = Image::FillMethod;
    const struct {
        Method method;
        int origin;
        bool clockwise;
        float amount;
        float area;
        Vector2 centroid;
    } cases[] = {
        {Method::Horizontal, 1, true, 0.25f, 36, {10.5f, 6}},
        {Method::Vertical, 0, true, 0.5f, 72, {6, 3}},
        {Method::Radial90, 0, true, 0.5f, 72, {4, 8}},
        {Method::Radial90, 2, false, 0.5f, 72, {4, 8}},
        {Method::Radial90, 0, true, 1 / 3.f, 41.57f, {2.31f, 8}},
        {Method::Radial180, 0, true, 0.5f, 72, {3, 6}},
        {Method::Radial180, 1, false, 0.5f, 72, {6, 3}},
        {Method::Radial360, 2, true, 0.125f, 18, {8, 10}},
        {Method::Radial360, 0, false, 0.75f, 108, {7, 7}},
        {Method::Radial360, 1, true, 1, 144, {6, 6}},
        {Method::Radial360, 0, true, std::nanf(""), 0, {}},
    };
    image->SetType(Image::Type::Filled);
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        image->SetFillMethod(c.method);
        image->SetFillOrigin(c.origin);
        image->SetFillClockwise(c.clockwise);
        image->SetFillAmount(c.amount);
        Build({12, 12});

        std::vector<UIVertex> list;
        image->GetRenderer().Geometry().GetTriangleList(list);
        float area = 0;
        Vector3 moment;
        for (std::size_t i = 0; i < list.size(); i += 3) {
            const Vector3 p[] = {list[i].position, list[i + 1].position, list[i + 2].position};
            // Signed area, positive for clockwise triangles. One turned the wrong way would
            // subtract and an overlap would add, so the total catches both.
            const float part = Cross(p[2] - p[0], p[1] - p[0]).z / 2;
            area += part;
            moment += (p[0] + p[1] + p[2]) * (part / 3);
        }
        EXPECT_NEAR(area, c.area, 0.01f);
        // Compares the centroid multiplied by the area, which needs no division and so also works
        // for the empty NaN case.
        EXPECT_TRUE(Near(moment.XY(), c.centroid * c.area, 0.2f));
    }
}

}  // namespace
}  // namespace engine
