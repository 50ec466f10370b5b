/*
 * Drives a ListView through a ListRig and compares what it shows with what the arithmetic of equal
 * cells says it must show. The view is 400 high and a cell 100, so five cell objects serve a list
 * of any length. The refresh handler records in `rig.shows` which item each object was last given,
 * and ExpectShown checks that record against the view's own cells. A test that installs its own
 * handler has to keep the record going, or ExpectShown compares against stale entries.
 */
#include "ui/widgets/lists/list_view.h"

#include "list_rig.h"

namespace {

using namespace engine;

/// Every shown cell stands in its place with its own item, and every item whose place is in the view is shown.
void ExpectShown(const test::ListRig<ListView>& rig, const std::string& when) {
    const ListView& list = *rig.view;
    for (const auto& cell : list.GetUsedCells()) {
        EXPECT_EQ(rig.shows.at(cell->node.Get()), cell->index) << when;
        EXPECT_EQ(RectTransform::Of(*cell->node)->AnchoredPosition(), list.GetCellPositionAtIndex(cell->index)) << when;
        EXPECT_TRUE(cell->node->ActiveSelf()) << when;
    }
    // At offset 450 this gives items 4 to 8. Adding 399 rather than 400 leaves out an item that
    // only touches the far edge, so at offset 0 the last is 3. With no data the last is -1 and the
    // loop does not run.
    const int first = std::max(0, ToInt(rig.Offset() / 100));
    const int last = std::min(list.GetCellsCount() - 1, ToInt((rig.Offset() + 399) / 100));
    for (int i = first; i <= last; ++i) EXPECT_TRUE(list.GetCellAtIndex(i)) << when << ": item " << i;
}

TEST(ListView, AFlungListOfTenThousandLivesOnFiveCellObjects) {
    test::ListRig<ListView> rig;
    rig.Start();
    rig.view->LoadData(10000);
    EXPECT_EQ(rig.view->MaxVisibleCells(), 5);
    ExpectShown(rig, "loaded");

    // Four flings move the finger up by 280 each, towards higher indices, and two move it down
    // again, so cells are recycled at both ends of the window.
    for (int fling = 0; fling < 6; ++fling) {
        const float from = fling < 4 ? 150 : 450;
        rig.canvas.Press({300, from});
        for (int i = 1; i <= 4; ++i) {
            rig.canvas.MoveTo({300, from + static_cast<float>(i) * (fling < 4 ? 70.0f : -70.0f)});
            ExpectShown(rig, "dragged");
        }
        rig.canvas.Release();
        for (int frame = 0; frame < 150; ++frame) {
            test::Step();
            ExpectShown(rig, "coasting");
        }
    }
    EXPECT_GT(rig.Offset(), 1000);
    EXPECT_EQ(rig.view->CellObjectCount(), 5);
    // As many creations as living objects means that none was dropped and made anew on the way.
    EXPECT_EQ(rig.creates, 5);
}

TEST(ListView, JumpsToAnIndexNearTheMiddle) {
    test::ListRig<ListView> rig;
    rig.Start();
    rig.view->LoadData(10);
    // The item's middle goes to the view's middle: item 6 has its middle at 650, less half the
    // view is 450. Item 8 would give 650 but stops at 1000 - 400 = 600, and item 1 would give -50
    // but stops at 0.
    const std::pair<int, float> cases[] = {{6, 450}, {8, 600}, {1, 0}, {3, 150}};
    for (const auto& [index, offset] : cases) {
        rig.view->ScrollToIndex(index, ScrollToIndexWay::Smooth);
        EXPECT_EQ(rig.Offset(), offset) << index;
        ExpectShown(rig, "jumped");
    }
    rig.view->ScrollToIndex(6);
    EXPECT_EQ(rig.view->GetCurrentOffsetBeginAndEndIndex(), std::pair(4, 8));
    rig.view->ScrollToIndex(10);
    rig.view->ScrollToIndex(-1);
    EXPECT_EQ(rig.Offset(), 450) << "an index outside the data is ignored";
    rig.view->LoadData(10, 12);
    EXPECT_EQ(rig.Offset(), 0) << "a load with an index outside the data starts at the origin";
    ExpectShown(rig, "reloaded");

    rig.view->LoadData(3);
    rig.view->ScrollToIndex(2);
    EXPECT_EQ(rig.Offset(), 0) << "all of it fits";
}

TEST(ListView, AddsAndRemovesItemsInTheWindow) {
    test::ListRig<ListView> rig;
    rig.Start();
    rig.view->LoadData(20);
    rig.view->ScrollToTerminal();
    ExpectShown(rig, "at the end");
    std::vector<int> refreshed;
    rig.view->onCellUIRefresh = [&](int index, Ref<SceneObject> obj, bool) {
        rig.shows[obj.Get()] = index;
        refreshed.push_back(index);
    };
    rig.view->RemoveData(17);
    // Nineteen items end at 1900, so the offset falls from 1600 to 1500 and the five cells must
    // hold 14 to 18 instead of running past the end.
    EXPECT_EQ(rig.view->HeadIndex(), 14);
    EXPECT_EQ(refreshed, (std::vector<int>{14, 15, 16, 17, 18}));
    EXPECT_EQ(rig.view->CellObjectCount(), 5);

    rig.view->AddData(rig.view->GetCellsCount() + 1);
    rig.view->AddData(-1);
    EXPECT_EQ(rig.view->GetCellsCount(), 19);
    rig.view->LoadData(2);
    // An index equal to the count appends; one beyond it, as above, is ignored.
    rig.view->AddData(2);
    EXPECT_TRUE(rig.view->GetCellAtIndex(2));
    rig.view->RemoveData(0);
    rig.view->RemoveData(0);
    rig.view->RemoveData(0);
    EXPECT_EQ(rig.view->GetCellsCount(), 0);
    EXPECT_TRUE(rig.view->GetUsedCells().empty());
}

TEST(ListView, StaggersTheCreationOfItsObjects) {
    test::ListRig<ListView> rig;
    rig.view->cellCreateInteval = 0.1f;
    rig.Start();
    rig.view->LoadData(10);
    EXPECT_EQ(rig.view->CellObjectCount(), 0);
    // A frame of 0.25 s pays for two objects at 0.1 s each and leaves 0.05 s, which the next frame
    // of 0.05 s completes to a third.
    test::Step(1, 0.25);
    EXPECT_EQ(rig.view->CellObjectCount(), 2);
    test::Step(1, 0.05);
    EXPECT_EQ(rig.view->CellObjectCount(), 3) << "the rest of the long frame carried over";
    test::Advance(1);
    EXPECT_EQ(rig.view->CellObjectCount(), 5);
    EXPECT_EQ(rig.creates, 5);
    ExpectShown(rig, "made");
}

TEST(ListView, ComesBackFromThePanelCacheWithANewTemplate) {
    test::ListRig<ListView> rig;
    rig.Start();
    rig.view->LoadData(10, 6);
    const test::LogCapture log;

    // The panel cache destroys the cloned template first.
    DestroyNow(rig.view->nodeTemplate);
    rig.view->OnUiCache();
    EXPECT_EQ(rig.view->GetCellsCount(), 0);
    EXPECT_EQ(rig.view->CellObjectCount(), 0);
    rig.view->AddData(0);
    EXPECT_EQ(rig.view->GetCellsCount(), 1);
    EXPECT_EQ(rig.view->GetCellAtIndex(4), nullptr) << "no cell for the old window";
    test::Step();

    rig.view->SetNodeTemplate(rig.MakeTemplate());
    rig.Listen();
    rig.view->LoadData(10);
    ExpectShown(rig, "back");
    EXPECT_EQ(rig.view->CellObjectCount(), 5);
    EXPECT_TRUE(log.Errors().empty());
}

TEST(ListView, SurvivesCellsOfNoSizeAndHandlersThatReload) {
    test::ListRig<ListView> rig;
    rig.view->cellSize = {};
    rig.Start();
    rig.view->LoadData(-5);
    EXPECT_EQ(rig.view->GetCellsCount(), 0);
    rig.view->LoadData(50);
    test::Step(3);

    rig.view->cellSize = {100, 100};
    rig.view->SetNodeTemplate(rig.MakeTemplate());
    int reloads = 0;
    rig.view->onCellUIRefresh = [&](int index, Ref<SceneObject> obj, bool) {
        rig.shows[obj.Get()] = index;
        // Only the first refresh of item 1 reloads. The inner load of 30 must win over the load of
        // 10 that is still filling its cells.
        if (index == 1 && reloads++ == 0) rig.view->LoadData(30, 20);
    };
    rig.view->LoadData(10);
    EXPECT_EQ(rig.view->GetCellsCount(), 30);
    ExpectShown(rig, "reloaded inside");

    rig.view->onCellUIRefresh = [&](int index, Ref<SceneObject> obj, bool) {
        rig.shows[obj.Get()] = index;
        // Every refresh starts a load that refreshes again, so the nesting has no end of its own
        // and has to be broken off by an exception.
        rig.view->LoadData(10);
    };
    EXPECT_THROW(rig.view->LoadData(10), std::runtime_error);
}

}  // namespace
