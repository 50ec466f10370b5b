/*
 * Renders canvases to a 200 by 200 screen and judges them by the pixels that come out or by the
 * number of draw calls spent. The tests build graphics through the fixture, change order, masks,
 * groups, materials or assets, and draw again, so a change has to reach the picture without being
 * announced by hand. Background pixels are black, which is how a sample shows that nothing was
 * drawn there. The fixture also fails a test that logged an error.
 */
#include <gtest/gtest.h>

#include "engine/canvas/canvas_group.h"
#include "engine/canvas/canvas_scaler.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/mask.h"
#include "engine/canvas/graphics/raw_image.h"
#include "engine/canvas/layout/layout_group.h"
#include "engine/render/camera.h"
#include "engine/render/drawing.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/sprite.h"
#include "support/engine/canvas_rig.h"
#include "support/engine/harness.h"
#include "support/engine/pixels.h"

namespace engine {
namespace {

using test::IsColor;

/// A white disc with a grey rim on a transparent square, cut into nine round its middle.
Ref<Sprite> MakeDisc() {
    Bitmap pixels(64, 64, {255, 255, 255, 0});
    for (int i = 0; i < 64 * 64; ++i) {
        // The middle of 64 pixels lies between the two central ones, at 31.5, which keeps the disc
        // symmetric.
        const float radius = Length(Vector2{static_cast<float>(i % 64) - 31.5f, static_cast<float>(i / 64) - 31.5f});
        if (radius < 32) pixels.At(i % 64, i / 64) = ToColor32(radius < 28 ? Color::white : Color::gray);
    }
    return MakeAsset<Sprite>(MakeAsset<Texture2D>(pixels), Rect{0, 0, 64, 64}, Vector2{}, 100.f,
                             Vector4{31, 31, 31, 31});
}

class CanvasPicture : public testing::Test {
protected:
    CanvasPicture() { test::OpenScreen(200, 200); }
    ~CanvasPicture() override { EXPECT_EQ(log.Errors(), std::vector<std::string>{}); }

    Ref<Image> Paint(const Rect& area, Color color, const Ref<Component>& parent = {}) const {
        const auto image = rig.Add<Image>(area, parent);
        image->SetColor(color);
        return image;
    }

    // Draws a new frame on each call, so pending changes are applied before the pixel is read.
    static Color32 Pixel(int x, int y) { return test::DrawFrame().At(x, y); }

    static std::uint64_t CountDraws() {
        // The counter keeps running, so one step's cost is the difference across it.
        const std::uint64_t before = Drawing::DrawCalls();
        test::Step();
        return Drawing::DrawCalls() - before;
    }

    test::LogCapture log;
    test::CanvasRig rig{{200, 200}};
    const Rect whole{0, 0, 200, 200};
};

TEST_F(CanvasPicture, SiblingOrderRulesUnlessACanvasOverridesSorting) {
    const auto holder = rig.AddRect(whole);
    const auto red = Paint(whole, Color::red, holder);
    const auto green = Paint(whole, Color::green, holder);
    // Mirroring reverses the winding of the quad, which must not make it disappear.
    green->GetTransform().SetLocalScale({-1, 1, 1});
    EXPECT_THAT(Pixel(50, 50), IsColor(Color::green));
    red->GetTransform().SetAsLastSibling();
    EXPECT_THAT(Pixel(50, 50), IsColor(Color::red));

    // A nested canvas alone keeps its place among the siblings; it leaves that order once it
    // overrides sorting.
    const auto nested = green->Owner().AddComponent<Canvas>();
    EXPECT_THAT(Pixel(50, 50), IsColor(Color::red));
    nested->SetOverrideSorting(true);
    EXPECT_THAT(Pixel(50, 50), IsColor(Color::green));
    SortingLayers::SetNames({"Back", "Default"});
    // The layer counts before the order: 5 in "Back" still lies below the root canvas in
    // "Default".
    nested->SetSortingOrder(5);
    nested->SetSortingLayerName("Back");
    EXPECT_THAT(Pixel(50, 50), IsColor(Color::red));

    red->SetEnabled(false);
    EXPECT_THAT(Pixel(50, 50), IsColor(Color::green));
    // A disabled canvas hides its graphics instead of handing them to the parent canvas. Once the
    // component is destroyed, the graphic joins the parent and shows again.
    nested->SetEnabled(false);
    EXPECT_THAT(Pixel(50, 50), IsColor(Color::black));
    DestroyNow(nested);
    EXPECT_THAT(Pixel(50, 50), IsColor(Color::green));
    rig.camera->cullingMask = ~Layers::Bit(0);
    EXPECT_THAT(Pixel(50, 50), IsColor(Color::black));
}

TEST_F(CanvasPicture, FollowsChangesBelowAPlainTransform) {
    Transform& plain = SceneObject::Create()->GetTransform();
    // The parent is a plain transform without a rectangle and sits at the canvas centre, so the
    // areas cover 100 to 150 on both axes.
    plain.SetParent(&rig.canvas->GetTransform(), Keep::Local);
    const auto red = Paint({0, 0, 50, 50}, Color::red, &plain);
    Paint({0, 0, 50, 50}, Color::green, &plain);
    EXPECT_THAT(Pixel(120, 120), IsColor(Color::green));
    red->GetTransform().SetAsLastSibling();
    // Moves the squares to x from 0 to 50. Both this move and the new sibling order start below a
    // transform that is no rectangle, and both must reach the canvas.
    plain.SetLocalPosition({-100, 0, 0});
    EXPECT_THAT(Pixel(20, 120), IsColor(Color::red));
}

TEST_F(CanvasPicture, GroupsMultiplyAlsoIntoNestedCanvases) {
    const auto outer = rig.Add<CanvasGroup>(whole);
    const auto image = Paint(whole, Color::white, outer);
    image->Owner().AddComponent<Canvas>()->SetOverrideSorting(true);
    image->Owner().AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    image->GetRenderer().SetTint(Color::red);
    EXPECT_THAT(Pixel(50, 50), IsColor(Color{0.5f, 0, 0}));
    // The outer group's alpha passes through the nested canvas although that one sorts by itself:
    // 0.5 * 0.5 = 0.25.
    outer->SetAlpha(0.5f);
    EXPECT_THAT(Pixel(50, 50), IsColor(Color{0.25f, 0, 0}));
    // At zero alpha the image is left out altogether instead of being drawn invisibly.
    outer->SetAlpha(0);
    EXPECT_EQ(CountDraws(), 0u);
}

TEST_F(CanvasPicture, RectangleMasksIntersectAndCull) {
    const auto outer = rig.Add<RectMask>({20, 20, 100, 100});
    // Placed inside the outer mask, this one spans 70 to 170 and the outer 20 to 120, so 50 by 50
    // pixels remain.
    const auto inner = rig.Add<RectMask>({50, 50, 100, 100}, outer);
    const auto image = Paint({-100, -100, 300, 300}, Color::red, inner);
    EXPECT_EQ(test::CountPixels(test::DrawFrame(), Color::red), 50 * 50);
    inner->SetEnabled(false);
    // With the inner mask off, the outer one must still clip an image that has its own sorting
    // canvas.
    image->Owner().AddComponent<Canvas>()->SetOverrideSorting(true);
    EXPECT_EQ(test::CountPixels(test::DrawFrame(), Color::red), 100 * 100);
    // A mask of no height hides everything; it must not be taken for no mask.
    outer->Rectangle().SetSizeDelta({100, 0});
    EXPECT_EQ(test::CountPixels(test::DrawFrame(), Color::red), 0);
    outer->Rectangle().SetSizeDelta({100, 100});
    // Moves the image wholly outside the outer mask, where it should cost no draw call.
    image->Rectangle().SetOffsets({60, 60}, {80, 80});
    EXPECT_EQ(CountDraws(), 0u);
}

TEST_F(CanvasPicture, StencilMasksNestAndLeaveNothingBehind) {
    // The mask follows the sprite's opaque pixels, so it cuts a disc and not the square around it.
    const auto addMask = [this](const Rect& area, Color color, const Ref<Component>& parent) {
        const auto image = Paint(area, color, parent);
        image->SetSprite(MakeDisc());
        return image->Owner().AddComponent<Mask>();
    };
    const auto outer = addMask({0, 0, 100, 100}, Color::blue, {});
    const auto inner = addMask({50, 0, 100, 100}, Color::green, outer);
    inner->SetShowMaskGraphic(false);
    Paint(whole, Color::red, inner);
    // Drawn after the inner mask's children, so the stencil must have returned to the outer mask
    // alone by then.
    Paint({0, 45, 200, 10}, Color::cyan, outer);
    // The mask's own colour is clear, yet it still has to let its child through inside the disc.
    Paint({0, 0, 10, 200}, Color::white, addMask({100, 0, 100, 100}, Color::clear, {}));

    const Bitmap frame = test::DrawFrame("canvas-masks");
    EXPECT_THAT(frame.At(75, 65), IsColor(Color::red));
    EXPECT_THAT(frame.At(55, 80), IsColor(Color::blue));
    // Inside the inner disc but 57 units from the outer one's centre, so the outer mask has to cut
    // the red here.
    EXPECT_THAT(frame.At(95, 85), IsColor(Color::black));
    EXPECT_THAT(frame.At(75, 50), IsColor(Color::cyan));
    // The cyan band crosses this point, but it is 75 units from the outer centre and must be cut.
    EXPECT_THAT(frame.At(125, 50), IsColor(Color::black));
    EXPECT_THAT(frame.At(105, 50), IsColor(Color::white));
    // Inside the third mask's square but about 64 units from its centre, beyond the radius of 50.
    EXPECT_THAT(frame.At(105, 5), IsColor(Color::black));
}

TEST_F(CanvasPicture, NeighboursShareACallAndAnOwnMaterialSeesLocalPositions) {
    // Paints blue left of the graphic's own origin and magenta right of it, which makes the
    // coordinates the shader receives visible.
    const Ref<Material> rightHalf = MakeAsset<Material>(Shader::FromText(R"(shader UI/RightHalf
cull off
[common]
varying float x;
[vertex]
void main() { gl_Position = ClipPosition(); x = a_Position.x; }
[fragment]
void main() { o_Color = vec4(step(0.0, x), 0.0, 1.0, 1.0); }
)"));
    std::vector<Ref<Image>> row;
    for (const float x : {0.f, 40.f, 80.f, 120.f}) row.push_back(Paint({x, 0, 40, 40}, Color::green));
    EXPECT_EQ(CountDraws(), 1u);

    // The second image breaks the run into three: the first, the second, and the last two
    // together. Giving the first the same material joins it to the second and leaves two calls.
    row[1]->SetMaterial(rightHalf);
    EXPECT_EQ(CountDraws(), 3u);
    // This image spans 40 to 80 with its origin at 60. In canvas coordinates 55 and 65 would fall
    // on the same side of zero and show one colour.
    EXPECT_THAT(Pixel(55, 20), IsColor(Color::blue));
    EXPECT_THAT(Pixel(65, 20), IsColor(Color::magenta));
    row[0]->SetMaterial(rightHalf);
    EXPECT_EQ(CountDraws(), 2u);
}

TEST_F(CanvasPicture, WhatHasLostItsAssetDrawsNothing) {
    const auto withSprite = Paint(whole, Color::red);
    const auto withMaterial = Paint(whole, Color::red);
    const auto raw = rig.Add<RawImage>(whole);
    withSprite->SetSprite(MakeDisc());
    withMaterial->SetMaterial(Graphic::DefaultMaterial()->Copy());
    raw->SetTexture(MakeAsset<Texture2D>(Bitmap(1, 1, {0, 0, 255, 255})));
    EXPECT_THAT(Pixel(100, 100), IsColor(Color::blue));

    // The graphics still refer to these assets. A lost sprite differs from none at all: an image
    // that never had one draws a plain rectangle, but this one must draw nothing.
    Destroy(withSprite->GetSprite());
    Destroy(withMaterial->GetMaterial());
    Destroy(raw->GetTexture());
    EXPECT_EQ(CountDraws(), 0u);
    // Forces a rebuild from the lost assets, which must not bring back a default look.
    for (const Ref<Graphic>& graphic : rig.canvas->GetComponentsInChildren<Graphic>()) graphic->SetAllDirty();
    EXPECT_EQ(CountDraws(), 0u);

    // Clearing the material explicitly does return the image to the default one.
    withMaterial->SetMaterial(nullptr);
    EXPECT_THAT(Pixel(100, 100), IsColor(Color::red));
}

TEST_F(CanvasPicture, AnOutsideMeshIsCopiedAndAnAnchorKeepsItOnPixels) {
    const auto graphic = rig.Add<RawImage>({});
    Bitmap stripes(2, 1, {255, 255, 255, 255});
    stripes.At(1, 0) = {0, 0, 255, 255};
    graphic->SetTexture(MakeAsset<Texture2D>(stripes));
    // Lets the graphic finish its first build before a mesh is set from outside; the move further
    // down does not cause another.
    test::Step();

    const Ref<Mesh> mesh = MakeAsset<Mesh>();
    MeshData& data = mesh->Edit();
    data.positions = {{0, 0}, {0, 9}, {2, 9}, {2, 0}};
    data.uvs[0] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    data.subMeshes = {{0, 1, 2, 2, 3, 0}};
    graphic->GetRenderer().SetMesh(*mesh);
    // Empties the source after handing it over, so the picture is right only if the renderer holds
    // its own copy.
    mesh->Edit().Clear();
    graphic->GetRenderer().SetPixelAnchor(Vector2::zero);
    // The anchor pulls 10.3 back to 10, so the two texels of the 2 unit wide mesh fall exactly on
    // pixel columns 10 and 11.
    graphic->Rectangle().SetAnchoredPosition({10.3f, 10});
    EXPECT_THAT(Pixel(10, 15), IsColor(Color::white));
    EXPECT_THAT(Pixel(11, 15), IsColor(Color::blue));
}

TEST_F(CanvasPicture, AWorldCanvasIsDrawnByAnyCameraButAScreenCanvasOnlyByItsOwn) {
    Paint(whole, Color::red);
    const auto sign = SceneObject::Create()->AddComponent<Canvas>();
    sign->Owner().AddComponent<Graphic>();
    sign->GetTransform().SetPosition({0, 0, 5});
    // The canvas is flattened to zero depth and must be drawn all the same.
    sign->GetTransform().SetLocalScale({0.01f, 0.01f, 0});
    const auto other = SceneObject::Create()->AddComponent<Camera>();
    // Draws after the rig's camera and covers its picture. The black corner shows that the red
    // screen canvas is not drawn a second time by this camera.
    other->depth = 1;
    EXPECT_THAT(Pixel(100, 100), IsColor(Color::white));
    EXPECT_THAT(Pixel(10, 10), IsColor(Color::black));
}

TEST_F(CanvasPicture, APanelLooksTheSameAtTwoScreenSizes) {
    const auto scaler = rig.canvas->Owner().AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {400, 200};
    const auto add = [this](const Rect& area, Color color, Image::Type type, const Ref<Component>& parent) {
        const auto image = Paint(area, color, parent);
        image->SetSprite(MakeDisc());
        image->SetType(type);
        return image;
    };
    const auto panel = add({10, 10, 380, 180}, Color::blue, Image::Type::Sliced, {});
    const auto row = panel->Owner().AddComponent<HorizontalLayoutGroup>();
    row->SetChildAlignment(Alignment::MiddleCenter);
    add({0, 0, 80, 80}, Color::green, Image::Type::Filled, panel)->SetFillAmount(0.7f);
    const auto window = add({0, 0, 80, 80}, Color::white, Image::Type::Simple, panel);
    window->Owner().AddComponent<Mask>();
    Paint({-20, 0, 120, 40}, Color::red, window);

    // Doubling the screen doubles the scale factor, so the same sample points, multiplied by the
    // scale, must show the same colours.
    for (const int scale : {1, 2}) {
        Screen::SetDisplaySize(400 * scale, 200 * scale);
        const Bitmap frame = test::DrawFrame(fmt::format("canvas-panel-{}", scale));
        const struct {
            int x, y;
            Color color;
        } samples[] = {{12, 12, Color::black}, {200, 20, Color::blue}, {90, 110, Color::green},
                       {120, 85, Color::blue}, {295, 80, Color::red},  {295, 120, Color::white},
                       {258, 63, Color::blue}};
        for (const auto& s : samples)
            EXPECT_THAT(frame.At(s.x * scale, s.y * scale), IsColor(s.color)) << s.x << " " << s.y;
    }
}

}  // namespace
}  // namespace engine
