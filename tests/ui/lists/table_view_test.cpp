/*
 * Drives a TableView through loads, drags, scrolls, failing handlers and its own destruction, and
 * checks that the cells it keeps form a sound window. The fixture's handlers record in the rig
 * which item each cell object was filled with, and ExpectSound compares that record with the
 * view's indices and the laid-out boxes. The fixture's tests run once for each movement type,
 * while the last two build a rig of their own. The window is half open: HeadIndex is the first
 * item with a cell, TailIndex one past the last.
 */
#include "ui/widgets/lists/table_view.h"

#include <functional>
#include <set>

#include "window_rig.h"

namespace {

using namespace engine;

// Heights repeat as 60, 90, 120, so three neighbours take 270 and 200 items take 66 * 270 + 60 +
// 90 = 17970. None equals the template's 100, so a layout that ignored the handler's result would
// show gaps or overlaps.
float HeightOf(int index) {
    return 60 + static_cast<float>(index % 3) * 30;
}

/// A vertical table of `count` items of three heights, on a template 100 high.
class TableViewTest : public testing::TestWithParam<MovementType> {
protected:
    TableViewTest() {
        rig.AddTemplate("Cell", 100);
        rig.Start([this](TableView& view) {
            view.is_vertical = true;
            view.movementType = GetParam();
            view.onCellUIRefresh = [this](int index, Ref<SceneObject> node) {
                rig.Shows(node, index);
                ++refreshes;
                return HeightOf(index);
            };
            // A released cell must still carry the item it was filled with. Marking it -1 makes
            // ExpectSound fail if the window keeps the object without filling it again.
            view.onCellInvalid = [this](int index, Ref<SceneObject> node) {
                EXPECT_EQ(rig.shows[node.Get()].first, index);
                rig.Shows(node, -1);
            };
        });
        table = rig.view;
    }

    /// Drags the finger from the middle by `distance` upwards in steps of 30, checking every frame, and that the cell
    /// under the finger follows it while cells come and go at the head.
    void DragBy(float distance) {
        Vector2 finger = rig.Middle();
        rig.canvas.Press(finger);
        const Vector2 local = rig.viewport->ScreenToLocal(finger, rig.canvas.camera).value();
        // Finds the cell under the finger and remembers its top edge at the press. The half-open
        // test gives a point on a shared edge to one cell only; with no match, item stays -1, for
        // which the table returns no cell.
        int item = -1;
        float top = 0;
        for (const auto& cell : table->UsedCells()) {
            const Bounds box = rig.BoxOf(*cell->node);
            if (box.Min().y <= local.y && local.y < box.Max().y)
                std::tie(item, top) = std::pair(cell->index, box.Max().y);
        }
        const float step = distance > 0 ? 30 : -30;
        for (float moved = step; std::abs(moved) <= std::abs(distance); moved += step) {
            const int head = table->HeadIndex();
            const int tail = table->TailIndex();
            finger.y += step;
            rig.canvas.MoveTo(finger);
            rig.ExpectSound(false, 200, "dragging");
            // A move that brings an edge of the content into the view is held back by the rubber band for that frame,
            // before the window grows there; in the next the cell is where the finger is.
            const auto cell = table->GetCellAtIndex(item);
            const bool grew = table->TailIndex() > tail || table->HeadIndex() < head;
            // The place is measured from the press, not from the last frame, so small errors
            // cannot add up unnoticed. The head and tail conditions leave out frames at the ends
            // of the content, where it may stop following the finger.
            if (cell && !grew && table->HeadIndex() > 0 && tail < 200) {
                EXPECT_NEAR(rig.BoxOf(*cell->node).Max().y, top + moved, 0.5) << "item " << item;
            }
        }
        rig.canvas.Release();
    }

    // Gives the movement left after a release time to run out, since only a list at rest has to
    // fill the view.
    void Settle() {
        test::Advance(3);
        rig.ExpectSound(true, 200, "at rest");
    }

    test::WindowRig<TableView> rig;
    Ref<TableView> table;
    int refreshes = 0;
};

INSTANTIATE_TEST_SUITE_P(, TableViewTest, testing::Values(MovementType::Elastic, MovementType::Clamped));

TEST_P(TableViewTest, ADragThroughACellReachesBothEndsWithFewCells) {
    table->LoadData(200, 0);
    rig.ExpectSound(true, 200, "loaded");
    EXPECT_EQ(table->HeadIndex(), 0);

    // Sixty drags of 300 make 18000, just more than the 17970 of all the items, so the limit is
    // enough and a list that gets stuck still ends the loop.
    for (int i = 0; i < 60 && table->TailIndex() < 200; ++i) {
        DragBy(300);
        Settle();
    }
    ASSERT_EQ(table->TailIndex(), 200);
    ASSERT_TRUE(table->GetCellAtIndex(199));
    EXPECT_NEAR(rig.Trail(rig.BoxOf(*table->GetCellAtIndex(199)->node)), rig.Trail(rig.ViewBox()), 0.5);

    for (int i = 0; i < 60 && table->HeadIndex() > 0; ++i) {
        DragBy(-300);
        Settle();
    }
    ASSERT_EQ(table->HeadIndex(), 0);
    EXPECT_NEAR(rig.Lead(rig.BoxOf(*table->GetCellAtIndex(0)->node)), rig.Lead(rig.ViewBox()), 0.5);
    // Three neighbours take 270 of the 400 in view, so a handful of cells fill it. At most 20
    // objects after passing 200 items both ways means that released cells are used again.
    EXPECT_LE(table->CellObjectCount(), 20);
}

TEST_P(TableViewTest, LoadsFromTheEndAndScrollsToTheLastItemWithoutPullingBackLater) {
    table->LoadData(200, 100);
    table->LoadDataReverse(200, 0);
    rig.ExpectSound(true, 200, "reversed");
    ASSERT_EQ(table->TailIndex(), 200);
    EXPECT_NEAR(rig.Trail(rig.BoxOf(*table->GetCellAtIndex(199)->node)), rig.Trail(rig.ViewBox()), 0.5);

    table->LoadData(200, 0);
    table->SrollToIndex(199, 1000);
    ASSERT_TRUE(test::StepUntil([&] { return table->TailIndex() == 200; }));
    // Item 199 can get its cell before its end is in view, so the scroll is given more time after
    // the tail reaches 200.
    test::Advance(3);
    rig.ExpectSound(true, 200, "scrolled");
    EXPECT_NEAR(rig.Trail(rig.BoxOf(*table->GetCellAtIndex(199)->node)), rig.Trail(rig.ViewBox()), 0.5);

    // Without inertia the list stays where the finger leaves it, so a later movement would come
    // from a scroll that had not ended. The four moves of 30 pull the content 120 back from its
    // end.
    table->inertia = false;
    rig.canvas.Press(rig.Middle());
    for (int i = 1; i <= 4; ++i) rig.canvas.MoveTo(rig.Middle() - Vector2{0, 30.0f * static_cast<float>(i)});
    rig.canvas.Release();
    const float dragged = rig.Trail(rig.BoxOf(*table->GetCellAtIndex(199)->node));
    test::Advance(1);
    EXPECT_NEAR(rig.Trail(rig.BoxOf(*table->GetCellAtIndex(199)->node)), dragged, 0.5) << "not pulled back";
    EXPECT_GT(dragged, rig.Trail(rig.ViewBox()) + 60);
}

TEST_P(TableViewTest, ReloadsAndFailuresInsideHandlersLeaveASoundWindow) {
    bool reloadOnce = true;
    table->onCellUIRefresh = [&](int index, Ref<SceneObject> node) {
        rig.Shows(node, index);
        // The flag is cleared before the nested load starts, so the handler reloads once. The
        // outer load is still running then and has to give way to the inner one: 50 items, not
        // 200.
        if (index == 2 && std::exchange(reloadOnce, false)) table->LoadData(50, 10);
        return HeightOf(index);
    };
    table->LoadData(200, 0);
    rig.ExpectSound(true, 50, "reloaded from inside");
    // A clamped table also grows at an edge that lies exactly on the view's.
    EXPECT_EQ(table->HeadIndex(), GetParam() == MovementType::Clamped ? 9 : 10);
    EXPECT_EQ(table->CellsCount(), 50);

    table->onCellUIRefresh = [&](int index, Ref<SceneObject> node) -> float {
        rig.Shows(node, index);
        // Items 0 to 2 are in when item 3 fails: 60 + 90 + 120 = 270 of the view's 400. That gap
        // is why the check below does not ask for a list at rest.
        if (index == 3) throw std::runtime_error("no number");
        return HeightOf(index);
    };
    EXPECT_THROW(table->LoadData(200, 0), std::runtime_error);
    rig.ExpectSound(false, 200, "failed");
    EXPECT_EQ(table->TailIndex(), 3);

    table->onCellUIRefresh = [&](int index, Ref<SceneObject> node) -> float {
        rig.Shows(node, index);
        // Each refresh starts another load, which refreshes again; the table has to break this
        // chain with an exception.
        table->LoadData(10, 0);
        return 50;
    };
    EXPECT_THROW(table->LoadData(10, 0), std::runtime_error);
}

TEST_P(TableViewTest, AnInvalidHandlerThatFailsInALoadLeavesTheOldWindowWhole) {
    struct Load {
        const char* name;
        std::function<void()> run;
    };
    const std::vector<Load> loads{
        {"load", [&] { table->LoadData(200, 40); }},
        {"load from the end", [&] { table->LoadDataReverse(200, 0); }},
        {"load keeping the scroll", [&] { table->LoadDataKeepScroll(200); }},
    };
    for (const Load& load : loads) {
        SCOPED_TRACE(load.name);
        table->LoadData(200, 20);
        Settle();
        const int head = table->HeadIndex();
        int invalids = 0;
        table->onCellInvalid = [&](int index, Ref<SceneObject> node) {
            rig.Shows(node, -1);
            // Both objects are marked -1 before the throw, so the window may keep neither. As the
            // head must not move, the cells have to leave from the tail.
            if (++invalids == 2) throw std::runtime_error("script error in the invalid handler");
            EXPECT_GE(index, 0);
        };
        EXPECT_THROW(load.run(), std::runtime_error);
        rig.ExpectSound(false, 200, "failed");
        EXPECT_EQ(table->CellsCount(), 200);
        EXPECT_EQ(table->HeadIndex(), head) << "what is left of the old window";

        table->onCellInvalid = [&](int index, Ref<SceneObject> node) {
            EXPECT_EQ(rig.shows[node.Get()].first, index);
            rig.Shows(node, -1);
        };
        // Cells leave at the head and come at the tail.
        DragBy(600);
        Settle();
        // An object handed back twice, or handed back while still in the window, would turn up
        // here under two items once the drag has put released cells to use.
        std::set<const SceneObject*> objects;
        for (const auto& cell : table->UsedCells()) {
            EXPECT_TRUE(objects.insert(cell->node.Get()).second) << "one object for two items";
        }
        load.run();
        Settle();
    }
}

TEST(TableView, DestroyedFromItsOwnRefreshHandlerItStopsQuietly) {
    test::WindowRig<TableView> rig;
    rig.AddTemplate("Cell", 100);
    const test::LogCapture log;
    int refreshes = 0;
    const Ref<TableView> table = rig.Start([&](TableView& view) {
        view.is_vertical = true;
        view.onCellUIRefresh = [&](int index, Ref<SceneObject>) {
            ++refreshes;
            // The view dies while its own fill waits for this handler to return. Three cells of
            // 100 do not fill 400, so a count of exactly 3 shows that the load went no further.
            if (index == 2) DestroyNow(&rig.holder->Owner());
            return 100.0f;
        };
    });
    EXPECT_NO_THROW(table->LoadData(200, 0));
    EXPECT_EQ(refreshes, 3);
    EXPECT_FALSE(rig.view) << "destroyed";
    test::Step(3);
    EXPECT_EQ(log.Count("rectangle"), 0);
}

TEST(TableView, ALoadBeforeAnyCellAndAnIndexOutOfRangeDoNothingHarmful) {
    test::WindowRig<TableView> rig;
    rig.AddTemplate("Cell", 100);
    const Ref<TableView> table = rig.Start([](TableView& view) { view.is_vertical = true; });
    table->LoadData(0, 0);
    EXPECT_TRUE(table->UsedCells().empty());
    table->SrollToIndex(5, 100);
    table->LoadData(10, 0);
    EXPECT_LT(table->TailIndex(), 3) << "without a refresh handler a cell measures 0 and ends the fill";
    table->onCellUIRefresh = [](int, Ref<SceneObject>) { return 100.0f; };
    table->LoadDataKeepScroll(10);
    // Four cells of 100 fill the 400 exactly, so the window holds items 0 to 3 and index 4 has no
    // cell.
    EXPECT_EQ(table->TailIndex(), 4);
    EXPECT_EQ(table->GetCellAtIndex(4), nullptr);
    EXPECT_EQ(table->GetCellAtIndex(-1), nullptr);
    table->LoadDataKeepScroll(0);
    EXPECT_TRUE(table->UsedCells().empty());
    test::Step(3);
}

}  // namespace
