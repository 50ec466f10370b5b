/*
 * Checks the vertices that text effects produce, both for material tags inside an IRichText and
 * for the CircleText, TextOutline and TextSpace components added to a plain Text. The fixture puts
 * a text on a canvas, forces the canvas to rebuild and reads the mesh from the renderer. The index
 * arithmetic for rich text rests on one rule: each UTF-16 unit of the string, tag characters
 * included, has four vertices. Within a quad they run top-left, top-right, bottom-right,
 * bottom-left.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/canvas/canvas_update.h"
#include "engine/io/utf.h"
#include "support/engine/canvas_rig.h"
#include "support/engine/harness.h"
#include "support/engine/pixels.h"
#include "support/engine/test_font.h"
#include "ui/widgets/text/i_rich_text.h"
#include "ui/widgets/text/text_mesh_effects.h"

namespace {

using namespace engine;

class TextEffectsTest : public testing::Test {
protected:
    template <class T = Text>
    Ref<T> AddText(std::string words, Rect area = {50, 50, 500, 200}) {
        const Ref<T> text = rig.Add<T>(area);
        text->SetFont(font);
        text->SetFontSize(20);
        text->SetText(std::move(words));
        return text;
    }

    // Forces the rebuild first, so that pending changes are in the mesh that is read. The span is
    // a view and not a copy: a mesh that is compared after a later change must be copied out, as
    // the "before" vectors are.
    static std::span<const UIVertex> MeshOf(const Graphic& graphic) {
        Canvases::ForceUpdate();
        return graphic.GetRenderer().Geometry().Vertices();
    }

    test::CanvasRig rig;
    Ref<Font> font = test::MakeFont();
};

TEST_F(TextEffectsTest, EachMaterialTagExtendsTheVerticesByItsOwnCount) {
    const std::string shadow = "<material=shadow c=#ff0000>ab</material>";
    const int plain = static_cast<int>(MeshOf(*AddText<IRichText>("x<material=nothing>ab</material>")).size());
    struct Case {
        std::string words;
        int extra;
    };
    // A shadow adds one copy of the two enclosed characters, 2 * 4 = 8 vertices, and an outline
    // five copies, 40. A gradient adds none, a surplus closing tag changes nothing, and an outline
    // that is never closed has no effect.
    const Case cases[] = {
        {"x<material=shadow c=#ff0000>ab</material>", 8},  {"x<material=outline x=2>ab</material>", 40},
        {"x<material=#outline>ab</material>", 0},          {"x<material=gradient>ab</material>", 0},
        {"x<material=shadow>ab</material></material>", 8}, {"x<material=outline>ab<material=nothing>", 0},
    };
    for (const Case& c : cases) {
        const int length = static_cast<int>(Utf16Length(c.words));
        // Tag characters have vertices too, so the baseline is shifted by four for each unit of
        // length. The first case is 41 units long against 32 for the baseline: 4 * 9 = 36 more,
        // and then the shadow's 8.
        const int expected = 4 * (length - static_cast<int>(Utf16Length("x<material=nothing>ab</material>"))) + plain;
        EXPECT_EQ(static_cast<int>(MeshOf(*AddText<IRichText>(c.words)).size()), expected + c.extra) << c.words;
    }
    (void)shadow;
}

TEST_F(TextEffectsTest, NestedOffsetsThatAddUpPastTheLargestNumberCountAsNone) {
    const std::string huge = "<material=shadow x=3e38 y=3e38>";
    // Two nested shadows add up to 3e38 + 3e38 = 6e38, above the largest float of about 3.4e38, so
    // a plain sum would be infinite and spoil the positions.
    const std::string cases[] = {
        "x" + huge + huge + "ab</material></material>",
        "x<material=outline x=3e38 y=3e38>" + huge + "ab</material></material>",
        "x<material=underline h=3e38><material=shadow y=-3e38>ab</material></material>",
    };
    for (const std::string& words : cases) {
        // The same tags with small offsets of as many characters give as many vertices; the underline may break
        // into more pieces where the shadow moved its characters far off.
        std::string small = words;
        for (std::size_t at; (at = small.find("3e38")) != std::string::npos;) small.replace(at, 4, "3e00");
        const std::size_t expected = MeshOf(*AddText<IRichText>(small)).size();
        const std::span<const UIVertex> mesh = MeshOf(*AddText<IRichText>(words));
        EXPECT_GE(mesh.size(), expected) << "the line is kept: " << words;
        for (const UIVertex& vertex : mesh) ASSERT_TRUE(IsFinite(vertex.position)) << words;
    }
}

TEST_F(TextEffectsTest, NestedOutlinesStopAtTheCapAndAGradientRunsFromTopToBottom) {
    std::string nested;
    for (int i = 0; i < 400; ++i) nested += "<material=outline>";
    // 2000 characters have 8000 vertices, and one outline adds five times what it covers. Even if
    // the 400 levels merely added up, they would ask for 16 million vertices, so the cap has to
    // stop them.
    nested += std::string(2000, 'a');
    for (int i = 0; i < 400; ++i) nested += "</material>";
    const Ref<IRichText> text = AddText<IRichText>(nested, {0, 0, 100000, 100000});
    EXPECT_LE(MeshOf(*text).size(), IRichText::kMaxVertices);

    const Ref<IRichText> gradient = AddText<IRichText>("<material=gradient from=#ffffff to=#000000>H</material>");
    const std::span<const UIVertex> mesh = MeshOf(*gradient);
    // Skips the four vertices of each tag character to reach the first vertex of the H.
    const std::size_t h = 4 * Utf16Length("<material=gradient from=#ffffff to=#000000>");
    EXPECT_EQ(mesh[h].color, (Color32{255, 255, 255, 255})) << "top-left";
    EXPECT_EQ(mesh[h + 3].color, (Color32{0, 0, 0, 255})) << "bottom-left";

    // A direction so long that the projection overflows on both sides of the middle takes the first colour.
    const std::string overflowing = "<material=gradient from=#ffffff to=#000000 x=3e38>";
    const Ref<IRichText> centred = AddText<IRichText>(overflowing + "HHHH</material>");
    centred->SetAlignment(Alignment::UpperCenter);
    const std::span<const UIVertex> flat = MeshOf(*centred);
    const std::size_t at = 4 * Utf16Length(overflowing);
    ASSERT_GE(flat.size(), at + 16);
    // These two checks hold up the premise of the loop: the four letters must lie on both sides of
    // x = 0, so that the projection overflows with either sign. Vertex 14 is the bottom-right
    // corner of the fourth letter, 4 * 3 + 2.
    ASSERT_LT(flat[at].position.x, 0);
    ASSERT_GT(flat[at + 14].position.x, 0);
    for (std::size_t i = at; i < at + 16; ++i) EXPECT_EQ(flat[i].color, (Color32{255, 255, 255, 255})) << i;
}

TEST_F(TextEffectsTest, AnUnderlineGetsOneQuadALine) {
    const std::string words = "<material=underline c=#00ff00>aaaa bbbb cccc dddd</material>";
    const Ref<IRichText> wrapped = AddText<IRichText>(words, {50, 50, 70, 200});
    const Ref<IRichText> single = AddText<IRichText>(words, {50, 300, 500, 100});
    const auto quads = [](std::span<const UIVertex> mesh) {
        int green = 0;
        // Looks at the first vertex of each quad; a quad in the underline's own green is a piece
        // of the line.
        for (std::size_t i = 0; i < mesh.size(); i += 4) green += mesh[i].color == Color32{0, 255, 0, 255};
        return green;
    };
    EXPECT_EQ(quads(MeshOf(*single)), 1);
    EXPECT_EQ(quads(MeshOf(*wrapped)), static_cast<int>(wrapped->Generator().Lines().size()));
    // Without a real wrap the comparison above would only repeat the single-line case.
    EXPECT_GE(wrapped->Generator().Lines().size(), 2u);
}

TEST_F(TextEffectsTest, CircleTextPutsTheMiddleCharacterUprightOnTop) {
    const Ref<Text> text = AddText("abcde");
    const Ref<CircleText> circle = text->Owner().AddComponent<CircleText>();
    circle->radius = 100;
    const std::span<const UIVertex> mesh = MeshOf(*text);
    // The third of five characters starts at vertex 4 * 2 = 8. The mean of two opposite corners is
    // the centre of its quad, whichever way the quad is turned.
    const Vector3 top = (mesh[8].position + mesh[10].position) * 0.5f;
    EXPECT_NEAR(top.x, 0, 1e-3);
    EXPECT_NEAR(top.y, 100, 1e-3);
    EXPECT_NEAR(mesh[8].position.y, mesh[9].position.y, 1e-3) << "not turned";
    const Vector3 next = (mesh[12].position + mesh[14].position) * 0.5f;
    // The next character sits clockwise of the top by 0.2 rad, which at radius 100 is an arc of 20
    // units.
    EXPECT_NEAR(std::atan2(next.y, next.x), std::numbers::pi_v<float> / 2 - 0.2f, 1e-3);
}

TEST_F(TextEffectsTest, TextOutlineGrowsEachQuadAboutItsCentre) {
    const Ref<Text> text = AddText("W");
    const std::vector<UIVertex> before(MeshOf(*text).begin(), MeshOf(*text).end());
    text->Owner().AddComponent<TextOutline>();
    const std::span<const UIVertex> after = MeshOf(*text);
    // Each quad turns from four shared corners into two triangles of three vertices. The first
    // triangle still begins top-left, top-right, bottom-right, so vertices 0, 1 and 2 give the
    // grown width and height.
    ASSERT_EQ(after.size(), before.size() / 4 * 6) << "a triangle list";
    const float w = before[1].position.x - before[0].position.x, h = before[0].position.y - before[2].position.y;
    EXPECT_NEAR(after[1].position.x - after[0].position.x, 1.2f * w, 1e-3);
    EXPECT_NEAR(after[0].position.y - after[2].position.y, 1.2f * h, 1e-3);
    // uv1 carries the lower corner of the glyph's original texture rectangle, taken from two
    // opposite corners so that a flipped glyph gives the same result.
    EXPECT_EQ(after[0].uv1,
              (Vector2{std::min(before[0].uv0.x, before[2].uv0.x), std::min(before[0].uv0.y, before[2].uv0.y)}));
}

TEST_F(TextEffectsTest, TextSpaceSpreadsALineAboutItsAnchor) {
    struct Case {
        Alignment alignment;
        std::vector<float> shifts;
    };
    // Character i moves by 2 * i, less the anchor's share of the total of 2 * 3 = 6: none at the
    // left, 3 in the centre, 6 at the right. The third character of the centred line moves by 4 -
    // 3 = 1.
    const Case cases[] = {{Alignment::UpperLeft, {0, 2, 4, 6}},
                          {Alignment::MiddleCenter, {-3, -1, 1, 3}},
                          {Alignment::LowerRight, {-6, -4, -2, 0}}};
    for (const Case& c : cases) {
        const Ref<Text> text = AddText("abcd");
        text->SetAlignment(c.alignment);
        const std::vector<UIVertex> before(MeshOf(*text).begin(), MeshOf(*text).end());
        text->Owner().AddComponent<TextSpace>()->space = 2;
        const std::span<const UIVertex> after = MeshOf(*text);
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_NEAR(after[4 * i].position.x - before[4 * i].position.x, c.shifts[i], 1e-3);
            EXPECT_NEAR(after[4 * i + 3].position.x - before[4 * i + 3].position.x, c.shifts[i], 1e-3);
        }
    }
}

}  // namespace
