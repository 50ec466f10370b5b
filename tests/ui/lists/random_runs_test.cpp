/*
 * Puts the views through long runs of random drags, jumps and reloads, and checks the cells after
 * every move and frame. RunList covers views of equal cells, where the place of each item can be
 * computed; RunWindow covers views of cells with differing lengths and leaves the checking to the
 * WindowRig. Both seed the generator first, so a failure repeats with the same sequence, and
 * adding or reordering a random call changes the whole run. Both also require that the run got far
 * from the start, since a view that never moved would pass the other checks.
 */
#include "engine/canvas/layout/content_size_fitter.h"
#include "engine/math/random.h"
#include "list_rig.h"
#include "ui/widgets/lists/grid_view.h"
#include "ui/widgets/lists/list_view.h"
#include "ui/widgets/lists/super_list_view.h"
#include "ui/widgets/lists/table_view.h"
#include "window_rig.h"

namespace {

using namespace engine;

/// Drags by a random distance up or down, fast enough to fling now and then.
template <class Rig>
void RandomDrag(Rig& rig, const std::function<void(const std::string&)>& check) {
    const float distance = Random::Range(-350.0f, 350.0f);
    const int moves = Random::Range(2, 8);
    // An upward drag starts low and a downward one high, so the finger ends between 100 and 500.
    const Vector2 from{200, distance > 0 ? 150.0f : 450.0f};
    rig.canvas.Press(from);
    for (int i = 1; i <= moves; ++i) {
        rig.canvas.MoveTo(from + Vector2{0, distance * static_cast<float>(i) / static_cast<float>(moves)});
        check("dragging");
    }
    rig.canvas.Release();
}

/// Lets the view come to rest, checking every frame.
void Settle(const std::function<void(const std::string&)>& check, const std::function<void()>& atRest) {
    for (int frame = 0; frame < 150; ++frame) {
        test::Step();
        check("moving");
    }
    atRest();
}

template <class View>
void RunList(int lineCellNum) {
    Random::Seed(17 + static_cast<std::uint32_t>(lineCellNum));
    test::ListRig<View> rig;
    // A view without lines of several cells has no such member, so the assignment is compiled only
    // where it exists.
    if constexpr (requires { rig.view->lineCellNum; }) rig.view->lineCellNum = lineCellNum;
    rig.view->cellCreateInteval = 0;
    rig.Start();
    const auto check = [&](const std::string& when) {
        const View& view = *rig.view;
        for (int index = 0; index < view.GetCellsCount(); ++index) {
            const auto cell = view.GetCellAtIndex(index);
            const int line = index / lineCellNum;
            const bool inView = line * 100 < rig.Offset() + 400 && (line + 1) * 100 > rig.Offset();
            if (!cell) {
                // An ASSERT leaves only this lambda, so the run goes on after a failure. A cell
                // outside the view is allowed, but it must still hold the right item in the right
                // place.
                ASSERT_FALSE(inView) << when << ": no cell for item " << index;
                continue;
            }
            ASSERT_TRUE(cell->node) << when;
            ASSERT_EQ(rig.shows.at(cell->node.Get()), index) << when;
            ASSERT_EQ(RectTransform::Of(*cell->node)->AnchoredPosition(), view.GetCellPositionAtIndex(index)) << when;
        }
    };
    int count = 1000 * lineCellNum;
    float farthest = 0;
    rig.view->LoadData(count);
    for (int round = 0; round < 30; ++round) {
        switch (Random::Range(0, 4)) {
            case 0:
            case 1:
                RandomDrag(rig, check);
                break;
            case 2:
                // The range reaches past both ends of the data on purpose: such a jump must leave
                // the cells as sound as a valid one.
                rig.view->ScrollToIndex(Random::Range(-5, count + 5));
                break;
            default:
                count = Random::Range(0, 3000);
                rig.view->LoadData(count, Random::Range(0, count + 1));
        }
        check("after a step");
        Settle(check, [] {});
        // A view of 400 cuts at most five lines of 100, which leaves one line to spare.
        EXPECT_LE(rig.view->CellObjectCount(), 6 * lineCellNum);
        farthest = std::max(farthest, rig.Offset());
    }
    EXPECT_GT(farthest, 1000) << "the run went somewhere";
}

TEST(RandomRuns, AListNeverShowsAWrongOrMisplacedCell) {
    RunList<ListView>(1);
}
TEST(RandomRuns, AGridNeverShowsAWrongOrMisplacedCell) {
    RunList<GridView>(4);
}

template <class View, class Start>
void RunWindow(Start start) {
    Random::Seed(29);
    int farthest = 0;
    test::WindowRig<View> rig;
    start(rig);
    int count = 300;
    // `count` is captured by reference, so each reload below also changes what the check expects.
    const auto check = [&](const std::string& when) { rig.ExpectSound(false, count, when); };
    rig.view->LoadData(count, 0);
    for (int round = 0; round < 25; ++round) {
        switch (Random::Range(0, 5)) {
            case 0:
            case 1:
                RandomDrag(rig, check);
                break;
            case 2:
                rig.view->SrollToIndex(Random::Range(0, count), Random::Range(0, 2) * 3000.0f);
                break;
            case 3:
                count = Random::Range(0, 400);
                rig.view->LoadDataKeepScroll(count);
                break;
            default:
                count = Random::Range(0, 400);
                if (Random::Range(0, 2) == 0) {
                    // With no items the bound is still 1, which keeps the range from being empty.
                    rig.view->LoadData(count, Random::Range(0, std::max(1, count)));
                } else {
                    rig.view->LoadDataReverse(count, 0);
                }
        }
        check("after a step");
        Settle(check, [&] { rig.ExpectSound(true, count, "at rest"); });
        EXPECT_LE(rig.view->CellObjectCount(), 24);
        farthest = std::max(farthest, rig.view->HeadIndex());
    }
    EXPECT_GT(farthest, 20) << "the run went somewhere";
}

float RandomLength(int index) {
    // The length depends on the index alone, so an item seen again has the same one. Items 0 to 4
    // get 50, 90, 130, 70 and 110, then the pattern repeats.
    return 50 + static_cast<float>((index * 37) % 5) * 20;
}

TEST(RandomRuns, ATableNeverShowsAWrongOrMisplacedCell) {
    RunWindow<TableView>([](test::WindowRig<TableView>& rig) {
        rig.AddTemplate("Cell", 100);
        rig.Start([&rig](TableView& view) {
            view.is_vertical = true;
            view.onCellUIRefresh = [&rig](int index, Ref<SceneObject> node) {
                rig.Shows(node, index);
                // The returned length, not the template's 100, is what the cell must take up.
                return RandomLength(index);
            };
        });
    });
}

TEST(RandomRuns, ASuperListNeverShowsAWrongOrMisplacedCell) {
    RunWindow<SuperListViewVertical>([](test::WindowRig<SuperListViewVertical>& rig) {
        for (const char* kind : {"Short", "Tall"}) {
            const Ref<RectTransform> cell = rig.AddTemplate(kind, kind[0] == 'S' ? 50.0f : 130.0f);
            const Ref<LayoutElement> element = cell->Owner().AddComponent<LayoutElement>();
            element->SetPreferredHeight(kind[0] == 'S' ? 50.0f : 130.0f);
        }
        rig.content->Owner().AddComponent<ContentSizeFitter>()->SetVerticalFit(
            ContentSizeFitter::FitMode::PreferredSize);
        rig.Start([](SuperListViewVertical&) {});
        // Init supplies the handlers after Start and before the first load in RunWindow, which
        // needs them to choose a template for each item.
        rig.view->Init([&rig](int index, Ref<SceneObject> node, std::string kind) { rig.Shows(node, index, kind); },
                       [](int index) { return std::string(index % 4 == 0 ? "Tall" : "Short"); }, nullptr);
    });
}

}  // namespace
