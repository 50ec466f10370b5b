/*
 * Checks the views that keep only a window of live cells over items of differing lengths: tables,
 * and lists sized by layout, vertical, horizontal and reversed. MixedKinds supplies two templates
 * and handlers that record each refresh, and the WindowRig compares that record with the cells on
 * screen, with `true` for a view at rest and `false` for one in motion. Jumps builds on it to
 * count refreshes while a view of 20000 items is sent far away. A test that builds more than one
 * view destroys each holder before the next, since a view left standing would take the next one's
 * presses.
 */
#include <fmt/format.h>

#include "engine/canvas/layout/content_size_fitter.h"
#include "ui/widgets/lists/super_list_view.h"
#include "ui/widgets/lists/table_view.h"
#include "window_rig.h"

namespace {

using namespace engine;

// One item in three is large, so three items in a row take 120 + 60 + 60 = 240, or 80 on average.
std::string KindOf(int index) {
    return index % 3 == 0 ? "Large" : "Small";
}
float LengthOf(const std::string& kind) {
    return kind == "Large" ? 120.0f : 60.0f;
}

/// Both kinds of view with two templates, "Small" 60 high and "Large" 120 high, over items of mixed kinds.
template <class View>
class MixedKinds {
public:
    explicit MixedKinds(bool fromBottom = false) : rig(fromBottom) {
        for (const char* kind : {"Small", "Large"}) {
            const Ref<RectTransform> cell = rig.AddTemplate(kind, LengthOf(kind));
            // The panels' templates bring their sizes.
            const Ref<LayoutElement> element = cell->Owner().AddComponent<LayoutElement>();
            element->SetPreferredWidth(200);
            element->SetPreferredHeight(LengthOf(kind));
        }
    }

    void Refreshed(int index, const Ref<SceneObject>& node, const std::string& type) {
        EXPECT_EQ(type, KindOf(index));
        // `emplace` leaves an existing entry alone, so the map keeps the kind an object had at its
        // first refresh, and a later refresh for another kind fails the check below.
        const auto [kind, fresh] = kinds.emplace(node.Get(), type);
        EXPECT_EQ(kind->second, type) << "an object is reused only for its own kind";
        rig.Shows(node, index, type);
        highest = std::max(highest, index);
    }

    void Invalid(int index, const Ref<SceneObject>& node, const std::string& type) {
        // The comparison has to come before the record is overwritten. Index -1 then marks the
        // object as showing no item, until its next refresh.
        EXPECT_EQ(rig.shows[node.Get()], std::pair(index, type)) << "the cell's last refresh";
        rig.Shows(node, -1, type);
    }

    /// Flings the finger from the middle by `distance` up, then lets the view come to rest, checking every frame.
    void Fling(float distance, int count) {
        rig.canvas.Press(rig.Middle());
        // The finger moves in four equal parts with no frame between them, so the cells are
        // checked after the move events alone.
        for (int i = 1; i <= 4; ++i) {
            rig.canvas.MoveTo(rig.Middle() + Vector2{0, distance * static_cast<float>(i) / 4});
            rig.ExpectSound(false, count, "flung");
        }
        rig.canvas.Release();
        for (int frame = 0; frame < 200; ++frame) {
            test::Step();
            rig.ExpectSound(false, count, "coasting");
        }
        rig.ExpectSound(true, count, "at rest");
    }

    test::WindowRig<View> rig;
    std::map<const SceneObject*, std::string> kinds;
    int highest = -1;
};

TEST(SuperTableView, ReusesEachObjectForItsOwnKindOnly) {
    MixedKinds<SuperTableView> mixed;
    const Ref<SuperTableView> view = mixed.rig.Start([&](SuperTableView& table) {
        table.is_vertical = true;
        table.getCellType = [](int index) { return KindOf(index); };
        table.onCellUIRefresh = [&](int index, Ref<SceneObject> node, std::string type) {
            mixed.Refreshed(index, node, type);
            return LengthOf(type);
        };
        table.onCellInvalid = [&](int index, Ref<SceneObject> node, std::string type) {
            mixed.Invalid(index, node, type);
        };
    });
    view->LoadData(100, 0);
    mixed.rig.ExpectSound(true, 100, "loaded");
    for (int i = 0; i < 8; ++i) mixed.Fling(240, 100);
    EXPECT_GT(view->HeadIndex(), 30);
    // The way back uses longer flings than the way out, and stops as soon as the head is reached;
    // the limit of 30 only keeps a stuck view from looping for ever.
    for (int i = 0; i < 30 && view->HeadIndex() > 0; ++i) mixed.Fling(-300, 100);
    EXPECT_EQ(view->HeadIndex(), 0);
    EXPECT_LE(view->CellObjectCount(), 24);

    // The map has one entry for each object ever refreshed, so an unchanged size after two reloads
    // means that no new object was shown.
    const std::size_t objects = mixed.kinds.size();
    view->LoadData(100, 0);
    view->LoadData(100, 0);
    EXPECT_EQ(mixed.kinds.size(), objects) << "a reload reuses every object";
}

class SuperListTest : public testing::TestWithParam<bool> {
protected:
    SuperListTest() : mixed(GetParam()) {
        mixed.rig.content->Owner().AddComponent<ContentSizeFitter>()->SetVerticalFit(
            ContentSizeFitter::FitMode::PreferredSize);
        // The direction is set in the callback given to Start, and the handlers follow through
        // Init before any load.
        view = mixed.rig.Start([this](SuperListViewVertical& list) { list.reverseDirection = GetParam(); });
        view->Init([this](int index, Ref<SceneObject> node, std::string type) { mixed.Refreshed(index, node, type); },
                   [this](int index) {
                       // Asking for an item's kind counts as well as refreshing it, so a view that
                       // merely looks past the end of its data is noticed too.
                       mixed.highest = std::max(mixed.highest, index);
                       return KindOf(index);
                   },
                   [this](int index, Ref<SceneObject> node, std::string type) { mixed.Invalid(index, node, type); });
    }
    // Left standing, the view would take the next test's presses.
    ~SuperListTest() override { DestroyNow(&mixed.rig.holder->Owner()); }

    MixedKinds<SuperListViewVertical> mixed;
    Ref<SuperListViewVertical> view;
};

INSTANTIATE_TEST_SUITE_P(, SuperListTest, testing::Bool());

TEST_P(SuperListTest, ScrollsThroughMixedKindsAndKeepsItsScrollOnASmallerCount) {
    view->LoadData(100, 0);
    mixed.rig.ExpectSound(true, 100, "loaded");
    if (GetParam()) {
        // TailIndex is one past the last live item, so 100 means that item 99 has a cell. A
        // reversed list starts with that item's end on the view's trailing edge.
        ASSERT_EQ(view->TailIndex(), 100);
        EXPECT_NEAR(mixed.rig.Trail(mixed.rig.BoxOf(*view->GetCellAtIndex(99)->gameObject())),
                    mixed.rig.Trail(mixed.rig.ViewBox()), 0.5);
    } else {
        EXPECT_EQ(view->HeadIndex(), 0);
    }
    // The sign turns the same flings round for a reversed list, which starts at its end and so has
    // to be pulled the other way.
    const float way = GetParam() ? -1.0f : 1.0f;
    for (int i = 0; i < 6; ++i) mixed.Fling(way * 240, 100);
    const auto atStart = [this] { return GetParam() ? view->TailIndex() == 100 : view->HeadIndex() == 0; };
    EXPECT_FALSE(atStart());
    for (int i = 0; i < 30 && !atStart(); ++i) mixed.Fling(way * -300, 100);
    EXPECT_TRUE(atStart());
    EXPECT_LE(view->CellObjectCount(), 24);
    // The normalised position counts from the first item whatever the direction: a reversed list
    // at its start reads 1.
    EXPECT_NEAR(view->VerticalNormalizedPosition(), GetParam() ? 1 : 0, 1e-4);

    // Cleared so that only the reload counts. Afterwards it must lie between 0 and 49: some item
    // was asked for, and none beyond the new count, although the old scroll may have been past it.
    mixed.highest = -1;
    view->LoadDataKeepScroll(50);
    mixed.rig.ExpectSound(true, 50, "fewer");
    EXPECT_LE(mixed.highest, 49);
    EXPECT_GE(mixed.highest, 0);
}

TEST_P(SuperListTest, SpringsBackOntoItsEdgeAndComesToRest) {
    view->LoadData(100, 0);
    const Bounds viewBox = mixed.rig.ViewBox();
    // How far the content's first edge, or under a reversed list its last one, is from the view's.
    const auto apart = [&] {
        const Bounds box = mixed.rig.BoxOf(mixed.rig.content->Owner());
        return GetParam() ? mixed.rig.Trail(box) - mixed.rig.Trail(viewBox)
                          : mixed.rig.Lead(box) - mixed.rig.Lead(viewBox);
    };
    // The pull goes against the scrolling direction, so that the content leaves the edge on which
    // it was loaded.
    const float pull = GetParam() ? 150.0f : -150.0f;
    mixed.rig.canvas.Press(mixed.rig.Middle());
    for (int i = 1; i <= 4; ++i)
        mixed.rig.canvas.MoveTo(mixed.rig.Middle() + Vector2{0, pull * static_cast<float>(i) / 4});
    mixed.rig.canvas.Release();
    // Without this check a view that had not moved at all would pass the rest of the test.
    ASSERT_GT(std::abs(apart()), 30) << "pulled past the edge";

    test::Advance(3);
    EXPECT_NEAR(apart(), 0, 0.01f);
    EXPECT_EQ(view->Velocity(), Vector2::zero);
    // At rest nothing is worked out again: not a unit of the last place moves over further frames.
    const Vector2 atRest = mixed.rig.content->AnchoredPosition();
    for (int frame = 0; frame < 10; ++frame) {
        test::Step();
        // The components are compared as plain floats, so even the smallest drift fails.
        EXPECT_EQ(mixed.rig.content->AnchoredPosition().x, atRest.x);
        EXPECT_EQ(mixed.rig.content->AnchoredPosition().y, atRest.y);
        EXPECT_EQ(view->Velocity().y, 0.0f);
    }
}

TEST(SuperListView, ReadsHalfWhenEmptyAndAScrollToAnItemArrivesInEveryMovement) {
    for (const MovementType type : {MovementType::Elastic, MovementType::Clamped, MovementType::Unrestricted}) {
        MixedKinds<SuperListViewVertical> mixed;
        mixed.rig.content->Owner().AddComponent<ContentSizeFitter>()->SetVerticalFit(
            ContentSizeFitter::FitMode::PreferredSize);
        const Ref<SuperListViewVertical> view =
            mixed.rig.Start([&](SuperListViewVertical& list) { list.movementType = type; });
        view->Init([&](int index, Ref<SceneObject> node, std::string kind) { mixed.Refreshed(index, node, kind); },
                   [](int index) { return KindOf(index); }, nullptr);
        view->LoadData(0, 0);
        // With no items there is nothing to scroll, and the position reads as the middle. Setting
        // it in that state must do no harm to the load that follows.
        EXPECT_EQ(view->VerticalNormalizedPosition(), 0.5f);
        view->SetVerticalNormalizedPosition(1);

        view->LoadData(100, 0);
        // Items 0 to 39 hold 14 large and 26 small cells, so item 40 begins 14 * 120 + 26 * 60 =
        // 3240 units into the content, not counting any spacing.
        view->SrollToIndex(40, 2000);
        test::Advance(4);
        mixed.rig.ExpectSound(true, 100, "scrolled");
        const auto cell = view->GetCellAtIndex(40);
        ASSERT_TRUE(cell) << static_cast<int>(type);
        EXPECT_NEAR(mixed.rig.Lead(mixed.rig.BoxOf(*cell->gameObject())), mixed.rig.Lead(mixed.rig.ViewBox()), 0.5);

        // Bounded, the last item stops with the content's end on the view's far edge.
        view->SrollToIndex(99, 2000);
        test::Advance(4);
        const Bounds last = mixed.rig.BoxOf(*view->GetCellAtIndex(99)->gameObject());
        // The last item is 120 high in a view of 400. Only an unrestricted view may bring it to
        // the leading edge, which leaves the rest empty; the others stop earlier, with its end on
        // the far edge.
        if (type == MovementType::Unrestricted) {
            EXPECT_NEAR(mixed.rig.Lead(last), mixed.rig.Lead(mixed.rig.ViewBox()), 0.5);
        } else {
            EXPECT_NEAR(mixed.rig.Trail(last), mixed.rig.Trail(mixed.rig.ViewBox()), 0.5) << static_cast<int>(type);
        }
        DestroyNow(&mixed.rig.holder->Owner());
    }
}

}  // namespace

namespace {

using namespace engine;

TEST(HorizontalViews, ATableAndAListRunToTheRightAndReachTheirEnds) {
    for (const bool table : {true, false}) {
        // The rig is typed for the common base because the loop puts a table in it first and a
        // list after that. For the same reason the view is added and wired by hand here.
        test::WindowRig<CellWindow> rig;
        rig.vertical = false;
        rig.content->SetSizeDelta({0, 400});
        const Ref<RectTransform> cell = rig.AddTemplate("Cell", 400);
        cell->SetSizeDelta({80, 400});
        // Both views share this recorder. The table's handler has no kind to pass on, so the kind
        // defaults to an empty string.
        const auto refresh = [&rig](int index, const Ref<SceneObject>& node, const std::string& kind = {}) {
            rig.Shows(node, index, kind);
        };
        if (table) {
            rig.view = rig.holder->Owner().AddComponent<TableView>();
            auto& view = static_cast<TableView&>(*rig.view);
            view.onCellUIRefresh = [&](int index, Ref<SceneObject> node) {
                refresh(index, node);
                return 80.0f;
            };
        } else {
            // The list takes a cell's width from its layout, whereas the table is told it by the
            // handler's return value; both come to 80.
            const Ref<LayoutElement> element = cell->Owner().AddComponent<LayoutElement>();
            element->SetPreferredWidth(80);
            rig.content->Owner().AddComponent<ContentSizeFitter>()->SetHorizontalFit(
                ContentSizeFitter::FitMode::PreferredSize);
            rig.view = rig.holder->Owner().AddComponent<SuperListViewHorizontal>();
        }
        rig.view->content = rig.content;
        rig.view->SetViewport(rig.viewport);
        // The view is activated only after its content and viewport are set, so it does not start
        // without them.
        rig.holder->Owner().SetActive(true);
        if (!table) {
            static_cast<SuperListViewHorizontal&>(*rig.view).Init(
                [&](int index, Ref<SceneObject> node, std::string kind) { refresh(index, node, kind); },
                [](int) { return std::string("Cell"); }, nullptr);
        }

        rig.view->LoadData(50, 0);
        rig.ExpectSound(true, 50, "loaded");
        // The 50 cells fill 4000 units, and 40 drags of 150 come to 6000, so the end is within
        // reach even if the view does not coast.
        for (int i = 0; i < 40 && rig.view->TailIndex() < 50; ++i) {
            rig.canvas.Drag({280, 300}, {130, 300}, 5);
            test::Advance(2);
            rig.ExpectSound(true, 50, "dragged");
        }
        ASSERT_EQ(rig.view->TailIndex(), 50) << table;
        // The last cell has to end exactly where the view does: a wrong total length would leave a
        // gap or hide part of it.
        const auto last = rig.view->CellAt(49);
        ASSERT_TRUE(last);
        EXPECT_NEAR(rig.Trail(rig.BoxOf(*last->node)), rig.Trail(rig.ViewBox()), 0.5) << table;
        EXPECT_LE(rig.view->CellObjectCount(), 10);
        DestroyNow(&rig.holder->Owner());
    }
}

}  // namespace

namespace {

using namespace engine;

/// Pulled past either end, the list springs back onto that edge and rests there, whatever the smoothing time and the
/// frame rate: a spring whose steps have become smaller than the rounding of the content's place ends on the edge.
TEST(SuperListView, SpringsOntoEitherEdgeAtEverySmoothingTimeAndFrameRate) {
    struct Run {
        float smoothing;
        int fps;
    };
    // Two directions, nine pairs of smoothing time and frame rate, and two ends make 36 runs, each
    // on a view of its own.
    for (const bool reversed : {false, true}) {
        for (const Run run : {Run{0.05f, 30}, Run{0.05f, 60}, Run{0.05f, 120}, Run{0.2f, 30}, Run{0.2f, 60},
                              Run{0.2f, 120}, Run{1, 30}, Run{1, 60}, Run{1, 120}}) {
            for (const bool atEnd : {false, true}) {
                const std::string when = fmt::format("{} s at {} fps, {} end{}", run.smoothing, run.fps,
                                                     atEnd ? "last" : "first", reversed ? ", reversed" : "");
                MixedKinds<SuperListViewVertical> mixed(reversed);
                mixed.rig.content->Owner().AddComponent<ContentSizeFitter>()->SetVerticalFit(
                    ContentSizeFitter::FitMode::PreferredSize);
                const Ref<SuperListViewVertical> view = mixed.rig.Start([&](SuperListViewVertical& list) {
                    list.reverseDirection = reversed;
                    list.elasticity = run.smoothing;
                });
                view->Init(
                    [&](int index, Ref<SceneObject> node, std::string type) { mixed.Refreshed(index, node, type); },
                    [](int index) { return KindOf(index); }, nullptr);
                // Under reverseDirection a plain load shows the last items.
                if (atEnd != reversed) {
                    // The two flags cancel out: a reversed list is loaded at its last items by the
                    // plain load, so the reverse load is needed just when one of them is set and
                    // the other is not.
                    view->LoadDataReverse(100, 0);
                } else {
                    view->LoadData(100, 0);
                }
                const Bounds viewBox = mixed.rig.ViewBox();
                const auto apart = [&] {
                    const Bounds box = mixed.rig.BoxOf(mixed.rig.content->Owner());
                    // The distance is signed, and zero when the content's edge lies on the view's.
                    // Which pair of edges counts depends on the end being pulled, not on the
                    // list's direction.
                    return atEnd ? mixed.rig.Trail(box) - mixed.rig.Trail(viewBox)
                                 : mixed.rig.Lead(box) - mixed.rig.Lead(viewBox);
                };
                ASSERT_NEAR(apart(), 0, 0.01f) << when;
                // Down pulls the first edge into the view, up the last.
                const float pull = atEnd ? 150.0f : -150.0f;
                const double frame = 1.0 / run.fps;
                mixed.rig.canvas.Press(mixed.rig.Middle());
                for (int i = 1; i <= 4; ++i) {
                    mixed.rig.canvas.MoveTo(mixed.rig.Middle() + Vector2{0, pull * static_cast<float>(i) / 4});
                    // A frame passes after each move, so the view also updates at the tested frame
                    // rate while it is being held.
                    test::Step(1, frame);
                }
                mixed.rig.canvas.Release();
                ASSERT_GT(std::abs(apart()), 30) << when;

                // A critically damped spring comes within the rounding in well under twenty smoothing times.
                const int bound = static_cast<int>(20 * run.smoothing * static_cast<float>(run.fps)) + 10;
                int frames = 0;
                // The loop waits for both conditions, since a view can pass over the edge at speed
                // or stand still beside it. The bound is 40 frames for 0.05 s at 30 fps and 2410
                // for 1 s at 120 fps; reaching it fails the check below.
                while (frames < bound && (view->Velocity() != Vector2::zero || std::abs(apart()) > 1e-3f)) {
                    test::Step(1, frame);
                    ++frames;
                }
                EXPECT_LT(frames, bound) << when << ": still moving, " << apart() << " off at " << view->Velocity().y
                                         << " units a second";
                EXPECT_NEAR(apart(), 0, 1e-3f) << when;
                // At rest nothing is worked out again.
                const Vector2 atRest = mixed.rig.content->AnchoredPosition();
                // Ten more frames must leave the place exactly as it was, so a spring that still
                // creeps by tiny steps is caught here.
                test::Step(10, frame);
                EXPECT_EQ(mixed.rig.content->AnchoredPosition().y, atRest.y) << when;
                EXPECT_EQ(view->Velocity(), Vector2::zero) << when;
                mixed.rig.ExpectSound(true, 100, when);
                DestroyNow(&mixed.rig.holder->Owner());
            }
        }
    }
}

}  // namespace

namespace {

using namespace engine;

/// The views that hold a window of cells, vertical, over the mixed kinds.
enum class Kind { Table, SuperTable, SuperList, ReversedSuperList };

// One run of the jump tests: which view, how it treats its ends, and the name that failure
// messages carry.
struct JumpCase {
    Kind kind;
    MovementType movement;
    const char* name;
};

// GoogleTest finds this overload by the parameter's type and prints the name instead of the raw
// bytes.
void PrintTo(const JumpCase& jump, std::ostream* out) {
    *out << jump.name;
}

/// A view of many items with its refreshes counted.
class Jumps {
public:
    static constexpr int kCount = 20000;
    /// The view shows at most seven cells, and keeps a threshold of one and a half large cells at either end.
    static constexpr int kMostCells = 24;

    explicit Jumps(const JumpCase& jump) : mixed(jump.kind == Kind::ReversedSuperList), kind(jump.kind) {
        // The handlers below hold copies of this lambda, because they are called long after the
        // constructor and its locals are gone. What it captures is `this`, so the object must stay
        // where it was built.
        const auto refresh = [this](int index, const Ref<SceneObject>& node, const std::string& type) {
            mixed.Refreshed(index, node, type);
            ++refreshes;
        };
        const auto invalid = [this](int index, Ref<SceneObject> node, std::string type) {
            mixed.Invalid(index, node, type);
        };
        if (kind == Kind::Table || kind == Kind::SuperTable) {
            mixed.rig.content->Owner().AddComponent<ContentSizeFitter>()->SetVerticalFit(
                ContentSizeFitter::FitMode::PreferredSize);
        }
        if (kind == Kind::Table) {
            // One template, whose cells take the kinds' lengths.
            DestroyNow(&mixed.rig.content->Child(1).Owner());
            view = mixed.rig.holder->Owner().AddComponent<TableView>();
            auto& table = static_cast<TableView&>(*view);
            table.onCellUIRefresh = [this](int index, Ref<SceneObject> node) {
                mixed.rig.Shows(node, index);
                ++refreshes;
                // The plain table has no notion of kinds, so the length comes straight from the
                // index, and the checks in MixedKinds that need a kind are passed by.
                return LengthOf(KindOf(index));
            };
            table.onCellInvalid = [this](int index, Ref<SceneObject> node) {
                EXPECT_EQ(mixed.rig.shows[node.Get()].first, index);
                mixed.rig.Shows(node, -1);
            };
        } else if (kind == Kind::SuperTable) {
            view = mixed.rig.holder->Owner().AddComponent<SuperTableView>();
            auto& table = static_cast<SuperTableView&>(*view);
            table.getCellType = [](int index) { return KindOf(index); };
            table.onCellUIRefresh = [refresh](int index, Ref<SceneObject> node, std::string type) {
                refresh(index, node, type);
                return LengthOf(type);
            };
            table.onCellInvalid = invalid;
        } else {
            mixed.rig.content->Owner().AddComponent<ContentSizeFitter>()->SetVerticalFit(
                ContentSizeFitter::FitMode::PreferredSize);
            const Ref<SuperListViewVertical> list = mixed.rig.holder->Owner().AddComponent<SuperListViewVertical>();
            list->reverseDirection = kind == Kind::ReversedSuperList;
            view = list;
        }
        mixed.rig.view = view;
        view->content = mixed.rig.content;
        view->SetViewport(mixed.rig.viewport);
        // Only the tables have a switch for their axis; for the lists the type itself decides. It
        // is set before the holder is activated, like the content, the viewport and the movement.
        if (auto* table = dynamic_cast<TableViewBase*>(view.Get())) table->is_vertical = true;
        view->movementType = jump.movement;
        mixed.rig.holder->Owner().SetActive(true);
        // The list gets its handlers once it is active, and before the load, which already has to
        // ask for kinds and refresh cells.
        if (auto* list = dynamic_cast<SuperListViewVertical*>(view.Get())) {
            list->Init([refresh](int index, Ref<SceneObject> node, std::string type) { refresh(index, node, type); },
                       [](int index) { return KindOf(index); }, invalid);
        }
        view->LoadData(kCount, 0);
    }
    ~Jumps() { DestroyNow(&mixed.rig.holder->Owner()); }

    bool Reversed() const { return kind == Kind::ReversedSuperList; }

    /// The first item whose cell the view shows, from the leading edge; the last under reverseDirection.
    int Shown() const {
        int found = -1;
        for (const auto& cell : view->UsedCells()) {
            const Bounds box = mixed.rig.BoxOf(*cell->node);
            // A cell must reach at least half a unit into the view, so one that only touches an
            // edge through rounding does not count. The cells are taken in rising order: the first
            // match is the leading item, and a reversed list goes on to the last match. With no
            // match the result is -1.
            if (mixed.rig.Trail(box) > mixed.rig.Lead(mixed.rig.ViewBox()) + 0.5f &&
                mixed.rig.Lead(box) < mixed.rig.Trail(mixed.rig.ViewBox()) - 0.5f) {
                found = cell->index;
                if (!Reversed()) break;
            }
        }
        return found;
    }

    /// The item that the live cells' average length puts at the leading edge (the trailing one under
    /// reverseDirection) for the normalised position `value`, worked out before the jump.
    int Estimated(float value) const {
        // With an average of 80 the content would be 1,600,000 long. At 0.5 the view's start is
        // (1,600,000 - 400) / 2 = 799,800 in, which is item 9997. Reversed, the view's end at
        // 800,200 gives 10002.5 - 1, so item 10001.
        const Bounds box = mixed.rig.BoxOf(mixed.rig.content->Owner());
        const float average = box.Size().y / static_cast<float>(view->TailIndex() - view->HeadIndex());
        const float beyond = (kCount * average - 400) * value;
        return static_cast<int>(std::floor(Reversed() ? (beyond + 400) / average - 1 : beyond / average));
    }

    /// After a jump: few objects, a whole window, and the view at rest where it was put, with no wild speed.
    void ExpectSettled(int shown, const std::string& when) {
        EXPECT_LE(view->CellObjectCount(), kMostCells) << when;
        // The caller has to set the counter to zero before the jump. A view that walked through
        // the items on the way, rather than starting a new window at the target, would go far over
        // the limit.
        EXPECT_LE(refreshes, kMostCells) << when << ": refreshes";
        mixed.rig.ExpectSound(true, kCount, when);
        EXPECT_NEAR(Shown(), shown, 1) << when;
        for (int frame = 0; frame < 100; ++frame) {
            test::Step();
            // A jump covers hundreds of thousands of units at once. If the view took that for
            // movement, it would show as an enormous speed and carry the content on.
            EXPECT_LT(std::abs(view->Velocity().y), 1000) << when << " frame " << frame;
        }
        EXPECT_LE(view->CellObjectCount(), kMostCells) << when;
        mixed.rig.ExpectSound(true, kCount, when + ", at rest");
        // The same item is expected again, so a view that settles by drifting away fails even when
        // its cells are sound.
        EXPECT_NEAR(Shown(), shown, 1) << when << ", at rest";
    }

    MixedKinds<CellWindow> mixed;
    Kind kind;
    Ref<CellWindow> view;
    int refreshes = 0;
};

class CellWindowJumps : public testing::TestWithParam<JumpCase> {
protected:
    // Each test gets a freshly loaded view. The name is kept as a string so that the tests can
    // append to it.
    Jumps jumps{GetParam()};
    const bool bounded = GetParam().movement != MovementType::Unrestricted;
    const std::string name = GetParam().name;
};

INSTANTIATE_TEST_SUITE_P(, CellWindowJumps,
                         testing::Values(JumpCase{Kind::Table, MovementType::Elastic, "elastic table"},
                                         JumpCase{Kind::Table, MovementType::Clamped, "clamped table"},
                                         JumpCase{Kind::Table, MovementType::Unrestricted, "unrestricted table"},
                                         JumpCase{Kind::SuperTable, MovementType::Elastic, "super table"},
                                         JumpCase{Kind::SuperList, MovementType::Elastic, "super list"},
                                         JumpCase{Kind::ReversedSuperList, MovementType::Elastic,
                                                  "reversed super list"}));

TEST_P(CellWindowJumps, ToTheFarEndReAnchorsTheWindowThere) {
    // A list anchored at its end is loaded there: its far end is the first item.
    const bool reversed = jumps.Reversed();
    const std::string when = name + ", to the far end";
    const float value = reversed ? 0.0f : 1.0f;
    // The estimate must be taken before the jump, because the jump replaces the live cells whose
    // average length it rests on.
    const int estimated = jumps.Estimated(value);
    jumps.refreshes = 0;
    jumps.view->SetVerticalNormalizedPosition(value);
    // Nothing holds an unrestricted view to its end, so it stays where the estimate put it, with
    // the estimated item at the leading edge.
    if (!bounded) {
        jumps.ExpectSettled(estimated, when);
        return;
    }
    // Bounded, the far item lies on the view's edge.
    const int far = reversed ? 0 : Jumps::kCount - 1;
    // TailIndex is exclusive, hence the 1 taken off. The window has to reach the very last item,
    // even though the jump was worked out from an average length.
    ASSERT_EQ(reversed ? jumps.view->HeadIndex() : jumps.view->TailIndex() - 1, far) << when;
    const auto cell = jumps.view->CellAt(far);
    ASSERT_TRUE(cell && cell->node) << when;
    const Bounds box = jumps.mixed.rig.BoxOf(*cell->node);
    const Bounds viewBox = jumps.mixed.rig.ViewBox();
    if (reversed) {
        EXPECT_NEAR(jumps.mixed.rig.Lead(box), jumps.mixed.rig.Lead(viewBox), 0.5) << when;
    } else {
        EXPECT_NEAR(jumps.mixed.rig.Trail(box), jumps.mixed.rig.Trail(viewBox), 0.5) << when;
    }
    // The item now shown is taken as the target, so this checks that the view stays there.
    jumps.ExpectSettled(jumps.Shown(), when);
}

TEST_P(CellWindowJumps, ToTheMiddleShowsTheEstimatedItemAndKeepsItsPlaceAcrossTheAxis) {
    const std::string when = name + ", to the middle";
    const int estimated = jumps.Estimated(0.5f);
    jumps.refreshes = 0;
    jumps.view->SetVerticalNormalizedPosition(0.5f);
    jumps.ExpectSettled(estimated, when);
    // The cells around the middle may have another average length than those the jump was worked
    // out from, so the position read back is only close to 0.5.
    EXPECT_NEAR(jumps.view->VerticalNormalizedPosition(), 0.5, 0.02) << when;

    // Across the axis a vertical view keeps its place; along it, it jumps as before.
    const float across = jumps.mixed.rig.content->AnchoredPosition().x;
    // The estimate is made anew from the cells now alive, as the view works from these and no
    // longer from the first window.
    const int back = jumps.Estimated(0.25f);
    jumps.refreshes = 0;
    // The counter is cleared once for both calls, so together they must keep to the limit of one
    // jump: the second, to the same place along the axis, may cost hardly any refreshes.
    for (const float x : {0.0f, 1.0f}) jumps.view->SetNormalizedPosition({x, 0.25f});
    EXPECT_EQ(jumps.mixed.rig.content->AnchoredPosition().x, across) << when;
    EXPECT_EQ(jumps.view->HorizontalNormalizedPosition(), 0) << when;
    jumps.ExpectSettled(back, when + ", then back to a quarter");
}

TEST_P(CellWindowJumps, AScrollToAnItemInStepsLongerThanTheViewArrivesWithFewCells) {
    const std::string when = name + ", scrolled to 1500";
    // A reversed list starts at its last item, so the target is counted from there: 20000 - 1500 =
    // 18500. Either way about 1500 items lie between, some 120,000 units or 300 times the view's
    // height.
    const int target = jumps.Reversed() ? Jumps::kCount - 1500 : 1500;
    int most = 0;
    jumps.view->SrollToIndex(target, 1e6f);
    for (int frame = 0; frame < 50; ++frame) {
        test::Step();
        // The count is taken after every frame, since a pile of objects made on the way could be
        // gone again by the time the view arrives.
        most = std::max(most, jumps.view->CellObjectCount());
    }
    EXPECT_LE(most, Jumps::kMostCells) << when;
    const auto cell = jumps.view->CellAt(target);
    ASSERT_TRUE(cell) << when;
    const Bounds box = jumps.mixed.rig.BoxOf(*cell->node);
    const Bounds viewBox = jumps.mixed.rig.ViewBox();
    if (jumps.Reversed()) {
        EXPECT_NEAR(jumps.mixed.rig.Trail(box), jumps.mixed.rig.Trail(viewBox), 0.5) << when;
    } else {
        EXPECT_NEAR(jumps.mixed.rig.Lead(box), jumps.mixed.rig.Lead(viewBox), 0.5) << when;
    }
    // The frames on the way refreshed cells at several stops, while the limit in ExpectSettled is
    // meant for a single jump.
    jumps.refreshes = 0;
    jumps.ExpectSettled(target, when);
}

}  // namespace
