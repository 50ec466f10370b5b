/*
 * Renders a list and a grid after a fling, with each cell coloured and labelled by its item, so
 * that a misplaced or stale cell can be seen in the frame. Label prepares the cell template and
 * the refresh handler, and must run before LoadData so that the cells are made from the finished
 * template. Fling then scrolls and waits for rest before the frame is drawn.
 */
#include "engine/canvas/graphics/mask.h"
#include "engine/canvas/text/text.h"
#include "list_rig.h"
#include "support/engine/pixels.h"
#include "support/engine/test_font.h"
#include "ui/widgets/lists/grid_view.h"
#include "ui/widgets/lists/list_view.h"

namespace {

using namespace engine;

// Seven shades repeat, so neighbouring items differ: item 0 gives (0.25, 0.75, 0.8), and so does
// item 7.
Color Shade(int index) {
    const float t = static_cast<float>(index % 7) / 7;
    return {0.25f + 0.6f * t, 0.35f + 0.4f * (1 - t), 0.8f - 0.5f * t, 1};
}

/// Gives the rig's cells a colour and a label with their item, and clips them to the viewport.
template <class View>
void Label(test::ListRig<View>& rig, const Ref<Font>& font) {
    rig.viewport->Owner().template AddComponent<RectMask>();
    const Ref<SceneObject> cell = rig.view->nodeTemplate;
    const Ref<Text> label = rig.canvas.template Add<Text>({0, 0, 80, 40}, RectTransform::Of(*cell), "Label");
    label->SetFont(font);
    label->SetFontSize(24);
    label->SetColor(Color::black);
    RectTransform::Of(label->Owner())->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    RectTransform::Of(label->Owner())->SetAnchoredPosition({});
    // The handler keeps a reference to the rig, which must outlive the view's refreshes. It finds
    // the text by the name given to the label above.
    rig.view->onCellUIRefresh = [&rig](int index, Ref<SceneObject> obj, bool) {
        rig.shows[obj.Get()] = index;
        obj->template GetComponent<Graphic>()->SetColor(Shade(index));
        obj->GetTransform().Find("Label")->Owner().template GetComponent<Text>()->SetText(std::to_string(index));
    };
}

template <class View>
void Fling(test::ListRig<View>& rig) {
    rig.canvas.Press({300, 150});
    for (int i = 1; i <= 4; ++i) rig.canvas.MoveTo({300, 150 + static_cast<float>(i) * 80});
    rig.canvas.Release();
    test::Advance(4);
}

TEST(Pictures, AListAtRestAfterAFling) {
    test::OpenScreen(800, 600);
    test::ListRig<ListView> rig;
    rig.view->cellSize = {400, 100};
    rig.view->cellSpace = 4;
    rig.Start();
    Label(rig, test::MakeFont());
    rig.view->LoadData(1000);
    Fling(rig);
    const float offset = rig.Offset();
    EXPECT_GT(offset, 500);
    const Bitmap frame = test::DrawFrame("list_after_fling");

    // The cell whose place is at the view's middle shows its own colour there.
    const int middle = ToInt((offset + 200) / 104);
    // One item takes 104 units, 100 of cell and 4 of gap. At offset 600 the middle is at 800,
    // which is 72 into item 7 and is checked; from 96 on, the sample would be too near the gap.
    if (std::fmod(offset + 200, 104.0f) < 96) {
        EXPECT_THAT(frame.At(120, 300), test::IsColor(Shade(middle), 8));
    }
}

TEST(Pictures, AGridAtRestAfterAFling) {
    test::OpenScreen(800, 600);
    test::ListRig<GridView> rig;
    rig.view->lineCellNum = 4;
    rig.view->cellSize = {96, 96};
    rig.view->cellSpace = {4, 4};
    rig.view->cellCreateInteval = 0;
    rig.Start();
    Label(rig, test::MakeFont());
    rig.view->LoadData(400);
    Fling(rig);
    EXPECT_GT(rig.Offset(), 500);
    test::DrawFrame("grid_after_fling");
}

}  // namespace
