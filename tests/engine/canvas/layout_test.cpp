/*
 * Checks how layout sizes and places rectangles on a canvas. The fixture builds groups and
 * elements on a rig, a test changes their wishes or sizes, and a forced canvas update runs the
 * pending layout before rectangles are compared. Direct queries for preferred sizes need no
 * update. Placement is compared through the parent-relative area, so expected numbers count from
 * the parent's bottom-left corner with y going up, and the first child of a column therefore has
 * the largest y.
 */
#include "engine/canvas/canvas_update.h"
#include "engine/canvas/graphics/graphic.h"
#include "engine/canvas/layout/content_size_fitter.h"
#include "engine/canvas/layout/layout_element.h"
#include "engine/canvas/layout/layout_group.h"
#include "engine/io/json.h"
#include "engine/packages/object_tree.h"
#include "near.h"
#include "support/engine/canvas_rig.h"

namespace engine {
namespace {

using test::AreaOf;
using test::Near;

/// Wants the same area at any width, as a wrapping text does.
struct Paragraph : CanvasBehaviour, LayoutProvider {
    float PreferredWidth() const override { return 1000; }
    // The height depends on the current width: 60 wide gives 100, 150 wide gives 40. The width
    // must not be zero here, so the tests start paragraphs with a non-empty rectangle.
    float PreferredHeight() const override { return 6000 / Rectangle().Size().x; }
};

class LayoutTest : public testing::Test {
protected:
    // Makes a group that sets its children's sizes but hands out no spare space by force, so the
    // results follow from the children's own wishes alone.
    template <class Group>
    Ref<Group> AddGroup(const Rect& area, const Ref<Component>& parent = {}) {
        const auto group = rig.Add<Group>(area, parent);
        group->SetChildControlWidth(true);
        group->SetChildControlHeight(true);
        group->SetChildForceExpandWidth(false);
        group->SetChildForceExpandHeight(false);
        return group;
    }

    Ref<LayoutElement> AddElement(const Ref<Component>& parent, Vector2 preferred) {
        // The area may be empty because the parent group, which controls its children's sizes,
        // will write it.
        const auto element = rig.Add<LayoutElement>({}, parent);
        element->SetPreferredWidth(preferred.x);
        element->SetPreferredHeight(preferred.y);
        return element;
    }

    static void FitHeight(const Ref<Component>& component) {
        component->Owner().AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    }

    test::CanvasRig rig;
};

TEST_F(LayoutTest, ThePriorityWinsThenTheLargestAndNegativeIsNoWish) {
    const auto paragraph = rig.Add<Paragraph>({0, 0, 100, 100});
    const RectTransform& rectangle = paragraph->Rectangle();
    const auto element = paragraph->Owner().AddComponent<LayoutElement>();
    // The element is present but has stated no wish yet, so the paragraph's 1000 stands. Once it
    // asks for 30 it wins over the larger number, because its priority is higher.
    EXPECT_EQ(Layout::PreferredWidth(rectangle), 1000);
    element->SetPreferredWidth(30);
    EXPECT_EQ(Layout::PreferredWidth(rectangle), 30);
    // A preferred width cannot be below the minimum, so the wish of 30 is raised to 40.
    element->SetMinWidth(40);
    EXPECT_EQ(Layout::PreferredWidth(rectangle), 40);
    // This puts both providers on the same priority, where the largest wish counts: 1000 against
    // 40.
    element->SetLayoutPriority(0);
    EXPECT_EQ(Layout::PreferredWidth(rectangle), 1000);
    paragraph->SetEnabled(false);
    EXPECT_EQ(Layout::PreferredWidth(rectangle), 40);
    // Nobody states a height now that the paragraph is disabled, and no wish reads as 0, not as a
    // negative number.
    EXPECT_EQ(Layout::PreferredHeight(rectangle), 0);
}

TEST_F(LayoutTest, ARowGivesMinimumThenPreferredThenFlexible) {
    const auto row = AddGroup<HorizontalLayoutGroup>({0, 0, 100, 50});
    row->SetPadding({.left = 5, .right = 15, .top = 2, .bottom = 8});
    row->SetSpacing(10);
    row->SetChildAlignment(Alignment::LowerRight);
    const auto first = AddElement(row, {100, 20});
    const auto second = AddElement(row, {60, 90});
    first->SetMinWidth(20);
    // The children ask for 100 + 60, the spacing adds 10 and the side padding 5 + 15, together
    // 190.
    EXPECT_EQ(Layout::PreferredWidth(row->Rectangle()), 190);

    // Padding and spacing take 30 of the width. At 10 the children keep their minimums, 20 and 0,
    // and overflow. At 120 there are 90 left, 70 above the minimums, which is half of the 140
    // between minimum and preferred: 20 + 40 = 60 and 30. At 290 the spare 100 shifts both to the
    // right, unless the second is flexible and takes it. In height 40 remain, so the wish for 90
    // is cut.
    const struct {
        float width, flexible;
        Rect first, second;
    } cases[] = {{10, 0, {5, 8, 20, 20}, {35, 8, 0, 40}},
                 {120, 0, {5, 8, 60, 20}, {75, 8, 30, 40}},
                 {290, 0, {105, 8, 100, 20}, {215, 8, 60, 40}},
                 {290, 1, {5, 8, 100, 20}, {115, 8, 160, 40}}};
    for (const auto& c : cases) {
        row->Rectangle().SetSizeOnAxis(0, c.width);
        second->SetFlexibleWidth(c.flexible);
        Canvases::ForceUpdate();
        EXPECT_TRUE(Near(AreaOf(first), c.first)) << c.width;
        EXPECT_TRUE(Near(AreaOf(second), c.second)) << c.width;
    }
}

TEST_F(LayoutTest, AFittedColumnFollowsItsChildrenAboutItsPivot) {
    const auto column = rig.Add<VerticalLayoutGroup>({0, 0, 100, 300});
    // With the pivot on the top edge, a change of height moves the bottom edge, and the top stays
    // at 300.
    column->Rectangle().SetPivot({0.5f, 1});
    column->Rectangle().SetAnchoredPosition({50, 300});
    FitHeight(column);
    const auto a = rig.AddRect({0, 0, 50, 10}, column);
    const auto b = rig.AddRect({0, 0, 50, 20}, column);
    // Runs the pending layout before reading, so each call also shows that the change just made
    // had marked the column for layout by itself.
    const auto height = [&] {
        Canvases::ForceUpdate();
        EXPECT_FLOAT_EQ(AreaOf(column).YMax(), 300);
        return column->Rectangle().Size().y;
    };

    EXPECT_EQ(height(), 30);
    EXPECT_TRUE(Near(AreaOf(a), {0, 20, 50, 10}));
    // The order of siblings decides the places: with b on top, a drops from 20 to 0 while the
    // total height stays.
    b->SetAsFirstSibling();
    EXPECT_EQ(height(), 30);
    EXPECT_TRUE(Near(AreaOf(a), {0, 0, 50, 10}));
    b->Owner().SetActive(false);
    EXPECT_EQ(height(), 10);
    a->SetSizeOnAxis(1, 40);
    EXPECT_EQ(height(), 40);
    b->Owner().SetActive(true);
    EXPECT_EQ(height(), 60);
    DestroyNow(&a->Owner());
    EXPECT_EQ(height(), 20);

    // This child fits its own height inside the fitted column: 6000 / 60 = 100, plus the 20 of b,
    // gives 120.
    FitHeight(rig.Add<Paragraph>({0, 0, 60, 1}, column));
    EXPECT_EQ(height(), 120);
}

TEST_F(LayoutTest, WidthsSettleBeforeHeightsThroughNestedGroups) {
    const auto column = AddGroup<VerticalLayoutGroup>({0, 0, 200, 10});
    FitHeight(column);
    const auto row = AddGroup<HorizontalLayoutGroup>({}, column);
    // The minimum of 50 overrides the preferred 0, which leaves the paragraph 150 of the 200 and
    // thus a height of 6000 / 150 = 40. Had heights been taken before widths, its starting width
    // of 1 would have asked for 6000.
    AddElement(row, {0, 5})->SetMinWidth(50);
    const auto paragraph = rig.Add<Paragraph>({0, 0, 1, 1}, row);

    Canvases::ForceUpdate();
    EXPECT_TRUE(Near(AreaOf(paragraph), {50, 0, 150, 40}));
    EXPECT_TRUE(Near(column->Rectangle().Size(), {200, 40}));
}

TEST_F(LayoutTest, ACopyOfAStoredTemplateFitsItsNewParent) {
    // The panel stretches over its parent less 20 on each axis, so 420 by 320 becomes 400 by 300,
    // inset by 10. Row names no rectangle of its own, yet the column must still be able to place
    // it.
    const Value stored = Json::Parse(R"({
        "components": [
            {"class": "Image", "color": "#ff0000", "imageType": 3, "fillAmount": 0.5},
            {"class": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-20, -20]},
            {"class": "VerticalLayoutGroup", "padding": {"top": 5}, "childControlWidth": true,
             "childForceExpandHeight": false}],
        "children": [
            {"name": "Row", "components": [{"class": "RawImage"}]},
            {"name": "Badge", "components": [
                {"class": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0], "anchoredPosition": [-50, 60]},
                {"class": "LayoutElement", "ignoreLayout": true}]}]})");
    LoadContext context;
    const Ref<SceneObject> copy = Instantiate(*LoadTemplate(stored, "Panel", context), rig.AddRect({0, 0, 420, 320}));
    Canvases::ForceUpdate();

    EXPECT_TRUE(Near(AreaOf(&copy->GetTransform()), {10, 10, 400, 300}));
    // Counted from the top of 300, the padding takes 5 and the row's height 100, which leaves 195
    // below it.
    EXPECT_TRUE(Near(AreaOf(copy->GetTransform().Find("Row")), {0, 195, 400, 100}));
    // The badge ignores the column, so its anchors hold: (400, 0) plus (-50, 60) puts its centre
    // at (350, 60).
    EXPECT_TRUE(Near(AreaOf(copy->GetTransform().Find("Badge")), {300, 10, 100, 100}));
    const auto vertices = copy->GetComponent<Graphic>()->GetRenderer().Geometry().Vertices();
    ASSERT_EQ(vertices.size(), 8u);
    // Pure red has no green, so this shows that the stored colour reached the mesh.
    EXPECT_EQ(vertices[0].color.g, 0);
}

// Counts its layout passes and provokes the updater from within one, by forcing another update
// and, on request, by marking itself again.
struct Restless : CanvasBehaviour, LayoutController {
    using CanvasBehaviour::RequestLayoutRebuild;

    void SetLayoutHorizontal() override { ++layouts; }
    void SetLayoutVertical() override {
        Canvases::ForceUpdate();
        if (marksItself) Layout::MarkForRebuild(Rectangle());
    }
    void Rebuild(RebuildPhase phase) override {
        if (phase == RebuildPhase::PostLayout) layoutsBeforePost = layouts;
    }

    bool marksItself = false;
    int layouts = 0;
    // Starts at -1 to tell a missing post-layout call from one that came before any layout.
    int layoutsBeforePost = -1;
};

TEST_F(LayoutTest, ForcingDoesOnlyWhatIsMarkedNeverNestsAndAlwaysEnds) {
    const auto restless = rig.Add<Restless>({0, 0, 10, 10});
    restless->RequestLayoutRebuild();
    Layout::MarkForRebuild(restless->Rectangle());
    // Three requests, one of them for a child, must end in a single pass. The second forced update
    // finds nothing marked and adds none.
    Layout::MarkForRebuild(*rig.AddRect({}, restless));
    Canvases::ForceUpdate();
    Canvases::ForceUpdate();
    EXPECT_EQ(restless->layouts, 1);
    EXPECT_EQ(restless->layoutsBeforePost, 1);

    // From here each pass asks for the next one, so the update has to cut the chain off by itself.
    // The test fixes an upper bound, not the exact number.
    restless->marksItself = true;
    Layout::MarkForRebuild(restless->Rectangle());
    Canvases::ForceUpdate();
    EXPECT_LT(restless->layouts, 100);
}

}  // namespace
}  // namespace engine
