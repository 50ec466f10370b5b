/*
 * Loads a panel from a JSON template in an in-memory package, instantiates it and reads the
 * components' fields back from the copy. One test covers two steps at once: the loader turning
 * JSON values into typed fields, and the copy carrying them over. The children are looked up by
 * name in the copied panel, so the names in the template and in the lookups have to agree. No
 * frame is stepped, so the animation components are checked for their settings and not for motion.
 */
#include "engine/render/texture.h"
#include "graphics_fixture.h"
#include "support/engine/test_content.h"
#include "ui/widgets/graphics/alpha_lerp_anim.h"
#include "ui/widgets/graphics/gauss_blur_front.h"
#include "ui/widgets/graphics/gradual.h"
#include "ui/widgets/graphics/graphic_drawer.h"
#include "ui/widgets/graphics/graphic_flip.h"
#include "ui/widgets/graphics/graphic_mirror.h"
#include "ui/widgets/graphics/polygon_image.h"
#include "ui/widgets/graphics/raw_image_tiled.h"
#include "ui/widgets/graphics/raw_image_tiled_move_anim.h"

namespace {

using namespace engine;

// Enumerations are written as their numbers: m_MirrorType 2 reads back as Quarter, type 2 as
// LeftBank and m_direction 3 as Top2Bottom. Renumbering one of those enumerations changes what
// stored panels mean, and fails here.
constexpr const char* kPanel = R"({"components": [{"class": "RectTransform", "sizeDelta": [100, 100]}],
 "children": [
  {"name": "Disc", "components": [{"class": "PolygonImage", "m_Sprite": "#dots", "segments": 6, "angelOffset": 30,
    "fillPercent": 0.5, "usePolygonRaycast": true, "m_EventAlphaThreshold": 0.5}]},
  {"name": "Tiles", "components": [{"class": "RawImageTiled", "m_Texture": "#dots", "m_UVPivot": [0, 1]},
    {"class": "RawImageTiledMoveAnim", "image": "Tiles", "speedX": 1, "speedY": 2, "duration": 4, "delay": 1}]},
  {"name": "Lines", "components": [{"class": "GraphicDrawer", "lineWidth": 4, "lineColor1": "#ff0000",
    "lineColor2": "#00ff00", "lineColor3": "#0000ff"}]},
  {"name": "Mirror", "components": [{"class": "Image"},
    {"class": "GraphicMirror", "m_MirrorType": 2, "isRight": false, "isDown": true, "offset": 3},
    {"class": "GraphicFlip", "m_Horizontal": true, "m_Veritical": true},
    {"class": "Gradual", "type": 2, "topColor": "#ff0000", "buttomColor": "#0000ff"},
    {"class": "GaussBlurFront", "size": 3}]},
  {"name": "Wipe", "components": [{"class": "AlphaLerpAnim", "m_direction": 3, "m_startLerp": 0.1, "m_endLerp": 0.9,
    "m_duration": 5, "m_delay": 1}]}]})";

TEST(GraphicsFields, ComeFromAPanelTemplateAndSurviveACopy) {
    // The JSON beside the picture marks it as a sprite. "#dots" then serves both as the sprite of
    // PolygonImage and as the texture of RawImageTiled.
    const test::TestContent content({{"packages/uires/prefab/Effects.pakx/Effects.template.json", kPanel},
                                     {"packages/uires/prefab/Effects.pakx/dots.png", Bitmap(2, 2).EncodePng()},
                                     {"packages/uires/prefab/Effects.pakx/dots.png.json", R"({"sprite": true})"}});
    const Ref<Package> package = content.Open("uires/prefab/Effects.pakx");
    // The checks run on the copy, so a field that loads but is not copied fails as well.
    const Ref<SceneObject> panel = Instantiate(*package->Load<SceneObject>());
    const auto find = [&](const char* path) { return panel->GetTransform().Find(path); };

    const auto disc = find("Disc")->Owner().GetComponent<PolygonImage>();
    EXPECT_EQ(disc->GetSprite()->Name(), "dots");
    EXPECT_EQ(disc->segments, 6);
    EXPECT_EQ(disc->angelOffset, 30);
    EXPECT_EQ(disc->fillPercent, 0.5f);
    EXPECT_TRUE(disc->usePolygonRaycast);
    EXPECT_EQ(disc->EventAlphaThreshold(), 0.5f);

    const auto tiles = find("Tiles")->Owner().GetComponent<RawImageTiled>();
    EXPECT_EQ(tiles->GetTexture()->Name(), "dots");
    EXPECT_EQ(tiles->UvPivot(), (Vector2{0, 1}));
    const auto scroller = find("Tiles")->Owner().GetComponent<RawImageTiledMoveAnim>();
    // The template names the object "Tiles", and the reference has to arrive as the RawImageTiled
    // component of the copied object. A reference still pointing into the loaded template would be
    // another object and fail.
    EXPECT_EQ(scroller->image, tiles) << "the copy's own image";
    EXPECT_EQ(scroller->speedY, 2);
    EXPECT_EQ(scroller->duration, 4);
    EXPECT_EQ(scroller->delay, 1);

    const auto lines = find("Lines")->Owner().GetComponent<GraphicDrawer>();
    EXPECT_EQ(lines->lineWidth, 4);
    EXPECT_EQ(lines->lineColor3, Color::blue);

    const SceneObject& mirrored = find("Mirror")->Owner();
    const auto mirror = mirrored.GetComponent<GraphicMirror>();
    EXPECT_EQ(mirror->GetMirrorType(), GraphicMirror::MirrorType::Quarter);
    EXPECT_FALSE(mirror->isRight);
    EXPECT_TRUE(mirror->isDown);
    EXPECT_EQ(mirror->offset, 3);
    EXPECT_TRUE(mirrored.GetComponent<GraphicFlip>()->Vertical());
    const auto gradual = mirrored.GetComponent<Gradual>();
    EXPECT_EQ(gradual->type, Gradual::GradientType::LeftBank);
    EXPECT_EQ(gradual->BottomColor(), Color::blue);
    EXPECT_EQ(mirrored.GetComponent<GaussBlurFront>()->size, 3);

    const auto wipe = find("Wipe")->Owner().GetComponent<AlphaLerpAnim>();
    EXPECT_EQ(wipe->m_direction, AlphaLerpAnim::Direction::Top2Bottom);
    // 0.1 has no exact binary form, so this equality needs the loader to arrive at the same float
    // as the literal.
    EXPECT_EQ(wipe->m_startLerp, 0.1f);
    EXPECT_EQ(wipe->m_endLerp, 0.9f);
    EXPECT_EQ(wipe->m_duration, 5);
    EXPECT_EQ(wipe->m_delay, 1);
}

}  // namespace
