/*
 * Drives a four-column grid of 100-square cells in a view 300 high through loading, shrinking,
 * jumping, reloading, dragging and a change of template. After nearly every change ExpectShown
 * compares the grid's live cells with the rig's record of which object last showed which item, and
 * with places worked out from the index alone. The tests also count cell objects, because 20 of
 * them have to serve 40 items.
 */
#include "ui/widgets/lists/grid_view.h"

#include "list_rig.h"

namespace {

using namespace engine;

/// Every shown cell stands in its place with its own item, and every item whose place is in the view is shown.
void ExpectShown(const test::ListRig<GridView>& rig, const std::string& when) {
    const GridView& grid = *rig.view;
    for (int index = 0; index < grid.GetCellsCount(); ++index) {
        const auto cell = grid.GetCellAtIndex(index);
        const int line = index / 4;
        const bool inView = line * 100 < rig.Offset() + 300 && (line + 1) * 100 > rig.Offset();
        if (!cell) {
            EXPECT_FALSE(inView) << when << ": item " << index;
            continue;
        }
        if (!cell->node) continue;
        EXPECT_EQ(rig.shows.at(cell->node.Get()), index) << when;
        EXPECT_EQ(cell->lineIndex, line) << when;
        EXPECT_EQ(RectTransform::Of(*cell->node)->AnchoredPosition(),
                  (Vector2{50 + static_cast<float>(index % 4) * 100, -50 - static_cast<float>(line) * 100}))
            << when;
    }
}

class GridViewTest : public testing::Test {
protected:
    GridViewTest() {
        // Set while the rig's holder is still inactive, so the view already has its column count
        // when Start activates it.
        rig.view->lineCellNum = 4;
        rig.Start();
    }
    // Left standing, the grid would go on hearing the frames and presses of the next test.
    ~GridViewTest() override { DestroyNow(&rig.holder->Owner()); }

    test::ListRig<GridView> rig{300};
};

TEST_F(GridViewTest, MakesItsCellsOnePerIntervalAndKeepsTheViewFullWhileItShrinks) {
    rig.view->LoadData(40);
    EXPECT_EQ(rig.view->MaxVisibleLines(), 5);
    for (int frame = 1; frame <= 20; ++frame) {
        test::Step();
        EXPECT_EQ(rig.view->CellObjectCount(), frame);
    }
    // Further frames must add nothing: the window is five lines of four, so creation stops at 20
    // objects.
    test::Step(5);
    EXPECT_EQ(rig.creates, 20);
    ExpectShown(rig, "made");

    rig.view->ScrollToTerminal();
    ExpectShown(rig, "at the end");
    while (rig.view->GetCellsCount() > 22) {
        rig.view->RemoveData(rig.view->GetCellsCount() - 1);
        test::Step();
        ExpectShown(rig, "shrinking");
    }
    test::Advance(2);
    ExpectShown(rig, "settled");
    EXPECT_EQ(rig.view->CellObjectCount(), 20);

    rig.view->ScrollToIndex(9);
    EXPECT_EQ(rig.Offset(), 50);
    rig.view->ScrollToIndex(13);
    EXPECT_EQ(rig.Offset(), 300) << "the end counts only the full lines";
    ExpectShown(rig, "jumped");
}

TEST_F(GridViewTest, ReloadsWithoutInvalidEventsAndReusesTheLeavingLine) {
    // With no interval the cells exist when the load returns, so the checks below need no frame in
    // between.
    rig.view->cellCreateInteval = 0;
    rig.view->LoadData(24);
    rig.view->ScrollToIndex(13);
    EXPECT_EQ(rig.Offset(), 150);
    ExpectShown(rig, "jumped");
    int invalids = 0;
    rig.view->onCellInvalid = [&](int, Ref<SceneObject>) { ++invalids; };
    rig.view->LoadData(40);
    EXPECT_EQ(invalids, 0);
    ExpectShown(rig, "reloaded");

    rig.canvas.Drag({300, 200}, {300, 420}, 4);
    test::Advance(2);
    ExpectShown(rig, "dragged");
    EXPECT_EQ(rig.view->CellObjectCount(), 20) << "a line that leaves gives its cells to the one that comes";

    rig.view->LoadData(0);
    EXPECT_EQ(rig.view->GetCellAtIndex(0), nullptr);
    rig.view->AddData(0);
    EXPECT_TRUE(rig.view->GetCellAtIndex(0));
    // A column count of zero must still give the items cells.
    rig.view->lineCellNum = 0;
    rig.view->LoadData(3);
    test::Step();
    EXPECT_TRUE(rig.view->GetCellAtIndex(2));
}

TEST_F(GridViewTest, AddsAfterANewTemplateAtThePlacesOfTheFormula) {
    rig.view->cellCreateInteval = 0;
    rig.view->LoadData(6);
    rig.view->SetNodeTemplate(rig.MakeTemplate());
    rig.view->AddData(0);
    // Seven items fill two lines, 200 of the 300 in view, so none may lack a cell.
    for (int index = 0; index < 7; ++index) EXPECT_TRUE(rig.view->GetCellAtIndex(index)) << index;
    ExpectShown(rig, "added");
}

}  // namespace
