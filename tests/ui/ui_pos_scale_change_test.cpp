/*
 * Checks a component that puts the graphics below it on a shader that scales and shifts their
 * vertices, and hands their own materials back when it is switched off. The fixture packs that
 * shader and a panel of four boxes, shows the panel and looks up the group, its component and the
 * box images. One test then follows which material each graphic holds, the other draws frames and
 * reads their pixels. Both start with the component off, so the plain panel is the state to return
 * to.
 */
#include "ui/effects/ui_pos_scale_change.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "assets/shader_manager.h"
#include "engine/canvas/graphics/image.h"
#include "engine/core/scene_object.h"
#include "engine/render/material.h"
#include "support/engine/harness.h"
#include "support/engine/pixels.h"
#include "ui_fixture.h"

namespace {

using engine::Color;
using engine::Image;
using engine::Material;
using engine::Ref;
using engine::Vector3;
using engine::Vector4;

// The vertex is scaled before it is shifted, and both happen before VertexToWorld, so _Scale does
// not enlarge _Position. The defaults, 0 for the shift and 1 for the scale, leave a vertex where
// it was.
constexpr char kShader[] = R"(shader UI/PosScaleChange
queue 3000
texture _MainTex
vector _Position 0 0 0 0
vector _Scale 1 1 1 0
blend srcAlpha oneMinusSrcAlpha one oneMinusSrcAlpha
cull off
depthWrite off

[common]
varying vec2 uv;
varying vec4 tint;

[vertex]
void main() {
    gl_Position = u_ViewProjection * (VertexToWorld() * vec4(a_Position * _Scale.xyz + _Position.xyz, 1.0));
    uv = ScaleAndOffset(a_Uv0, _MainTex_ST);
    tint = a_Color;
}

[fragment]
void main() { o_Color = texture(_MainTex, uv) * tint; }
)";

/// "Group" holds the switched-off change over four red 100 x 100 boxes in a row from (100, 100).
std::string Panel() {
    std::string boxes;
    for (int i = 0; i < 4; ++i) {
        // The comma goes in front of the second and later boxes, which keeps the list valid JSON
        // without a trailing comma.
        if (i) boxes += ", ";
        // Doubled braces come out of fmt as single ones. The left edges are 100 + 150 * i, so 100,
        // 250, 400 and 550, with a gap of 50 between neighbours.
        boxes += fmt::format(R"({{"name": "Box{0}", "layer": 5, "components": [
            {{"class": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
              "anchoredPosition": [{1}, 100], "sizeDelta": [100, 100]}}, {{"class": "Image", "color": "#ff0000ff"}}]}})",
                             i, 100 + 150 * i);
    }
    return fmt::format(R"({{"layer": 5, "components": [
        {{"class": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
        {{"class": "UIComponent"}}], "children": [{{"name": "Group", "layer": 5, "components": [
            {{"class": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
            {{"class": "UIPosScaleChange", "enabled": false}}], "children": [{0}]}}]}})",
                       boxes);
}

class UIPosScaleChangeTest : public testing::Test {
protected:
    UIPosScaleChangeTest() {
        // Both packages must be in place before Show, which loads the panel from them.
        world.content.Pack({{"packages/uires/shaders/PosScale.shader", kShader},
                            {"packages/uires/panel/Shift.pakx/Shift.template.json", Panel()}});
        // The UI's start looked for the shader package before it was packed; the engine's look-up finds it open.
        shaders = world.content.Open("uires/shaders");
        panel = world.Show("Shift");
        group = &test::ObjectOf(panel).GetTransform().Find("Group")->Owner();
        change = group->GetComponent<UIPosScaleChange>();
        // The index in the vector equals the number in the box's name, and the tests rely on that
        // to tell the boxes apart.
        for (int i = 0; i < 4; ++i) {
            boxes.push_back(group->GetTransform().Find(fmt::format("Box{}", i))->Owner().GetComponent<Image>());
        }
    }

    // Declared first, so it is built before the members below and destroyed after them.
    test::UIWorld world;
    Ref<engine::Package> shaders;
    std::shared_ptr<IPrefab> panel;
    Ref<engine::SceneObject> group;
    Ref<UIPosScaleChange> change;
    std::vector<Ref<Image>> boxes;
};

TEST_F(UIPosScaleChangeTest, GraphicsThatShareAMaterialShareAReplacementAndGetTheirOwnBack) {
    // Two copies of one material look alike but are separate objects, so the test can tell sharing
    // by identity from sharing by content. Box3 gets no material at all.
    const Ref<Material> shared = Material::SharedSprite()->Copy();
    const Ref<Material> other = Material::SharedSprite()->Copy();
    boxes[0]->SetMaterial(shared);
    boxes[1]->SetMaterial(shared);
    boxes[2]->SetMaterial(other);
    int posChanges = 0;
    int scaleChanges = 0;
    change->OnPosChange = [&] { ++posChanges; };
    change->OnScaleChange = [&] { ++scaleChanges; };
    // Set while the component is off, the value sends no callback, but it is kept: after the
    // switch-on the materials carry (5, 0, 0, 0).
    change->SetPos({5, 0, 0});
    EXPECT_EQ(posChanges, 0) << "while off the value only waits";

    change->SetEnabled(true);
    ASSERT_TRUE(change->material());
    // Three graphics with a material of their own give two entries, one for each distinct
    // material. Box3 had none, so it takes the component's own material instead.
    ASSERT_EQ(change->m_listOtherMats.size(), 2u);
    EXPECT_EQ(boxes[0]->GetMaterial(), boxes[1]->GetMaterial());
    EXPECT_NE(boxes[0]->GetMaterial(), boxes[2]->GetMaterial());
    EXPECT_EQ(boxes[0]->GetMaterial()->GetShader()->Name(), "UI/PosScaleChange");
    EXPECT_EQ(boxes[3]->GetMaterial(), change->material());
    EXPECT_EQ(boxes[2]->GetMaterial()->GetVector("_Position"), (Vector4{5, 0, 0, 0}));
    // Zeroed here so that the counts below come from the SetPos calls alone, whatever the
    // switch-on sent.
    posChanges = scaleChanges = 0;

    change->SetPos({5, 0, 0});
    EXPECT_EQ(posChanges, 0) << "the same value sends nothing";
    change->SetPos({7, 8, 0});
    EXPECT_EQ(posChanges, 1);
    EXPECT_EQ(scaleChanges, 0);
    EXPECT_EQ(boxes[0]->GetMaterial()->GetVector("_Position"), (Vector4{7, 8, 0, 0}));
    EXPECT_EQ(boxes[0]->GetMaterial()->GetVector("_Scale"), (Vector4{1, 1, 1, 0}));

    // These references are held across the switch-off to see what becomes of the materials. A
    // reference to a destroyed object tests false.
    const Ref<Material> replacement = boxes[0]->GetMaterial();
    const Ref<Material> own = change->material();
    change->SetEnabled(false);
    EXPECT_EQ(boxes[0]->GetMaterial(), shared);
    EXPECT_EQ(boxes[1]->GetMaterial(), shared);
    EXPECT_EQ(boxes[2]->GetMaterial(), other);
    EXPECT_FALSE(boxes[3]->GetMaterial()) << "back on the default material";
    EXPECT_FALSE(replacement) << "the replacements are destroyed";
    EXPECT_FALSE(own);
    EXPECT_TRUE(change->m_listOtherMats.empty());
}

TEST_F(UIPosScaleChangeTest, TheShaderMovesAndScalesWhatTheGraphicsDraw) {
    // Rows count from the bottom of the frame: adding 200 to y moves the box from row 150 to row
    // 350.
    const auto redAt = [](const engine::Bitmap& frame, int x, int y) {
        return test::IsColor(Color::red).Matches(frame.At(x, y));
    };
    // Box0 covers 100 to 200 both ways, so (150, 150) is its middle, and (150, 350) is empty until
    // the shift.
    engine::Bitmap frame = test::DrawFrame("pos_scale_before");
    EXPECT_TRUE(redAt(frame, 150, 150));
    EXPECT_FALSE(redAt(frame, 150, 350));

    change->SetEnabled(true);
    change->SetPos({0, 200, 0});
    frame = test::DrawFrame("pos_scale_moved");
    EXPECT_FALSE(redAt(frame, 150, 150));
    EXPECT_TRUE(redAt(frame, 150, 350)) << "drawn 200 units higher";

    // The shift of 200 stays in force. With the group's middle at (675, 320), Box2's left edge
    // goes to 675 + 2 * (400 - 675) = 125 and its bottom to 320 + 2 * (100 - 320) + 200 = 80.
    change->SetScale({2, 2, 1});
    frame = test::DrawFrame("pos_scale_scaled");
    // About the group's middle, then moved: the third box covers x 125 to 325 and y 80 to 280.
    EXPECT_TRUE(redAt(frame, 130, 85));
    EXPECT_TRUE(redAt(frame, 320, 275));
    // Box3 now starts at 675 + 2 * (550 - 675) = 425, so x = 330 lies in the gap behind Box2,
    // which ends at 325.
    EXPECT_FALSE(redAt(frame, 330, 180));

    change->SetEnabled(false);
    frame = test::DrawFrame("pos_scale_after");
    EXPECT_TRUE(redAt(frame, 150, 150));
    // The boxes do not overlap, so their areas add up to 40000 pixels. A box still moved or scaled
    // off the frame would change the count.
    EXPECT_EQ(test::CountPixels(frame, Color::red, 3), 4 * 100 * 100);
}

}  // namespace
