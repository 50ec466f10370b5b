// Seeded random runs over each of the sample's recycled lists in the running client: drags and flings by injected
// touches, scrolls to an index and reloads. After every step and in every frame of the motion that follows, each cell
// on show holds its own item, of its own kind, in its own place; at rest no gap is left but before the first or after
// the last item; and the cell objects stay few. MIREL_LIST_RUN_ROUNDS and MIREL_LIST_RUN_SEED make longer runs.

#include <gmock/gmock.h>

#include <cstdlib>
#include <set>

#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text/text.h"
#include "engine/core/scene_object.h"
#include "engine/device/input.h"
#include "engine/math/random.h"
#include "engine/render/camera.h"
#include "engine/render/drawing.h"
#include "game/scripting/lua_engine.h"
#include "support/app/sample_client.h"
#include "support/engine/harness.h"
#include "support/engine/pixels.h"
#include "ui/ui_manager.h"
#include "ui/widgets/lists/grid_view.h"
#include "ui/widgets/lists/list_view.h"
#include "ui/widgets/lists/rotate_3d_menu.h"
#include "ui/widgets/lists/spin_wheel.h"
#include "ui/widgets/lists/super_list_view.h"
#include "ui/widgets/lists/table_view.h"

namespace {

namespace Random = engine::Random;
using engine::RectTransform;
using engine::Ref;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;

// Reads a whole number from the environment. The fallback serves only when the variable is unset;
// text that is no number gives 0 through `atoi`. With 0 rounds the list runs do nothing after
// opening and fail their check that they went somewhere.
int EnvNumber(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value ? std::atoi(value) : fallback;
}

// Read once at program start and shared by all the tests, so each list gets the same number of
// rounds.
const int kRounds = EnvNumber("MIREL_LIST_RUN_ROUNDS", 5);

/// The text that a child of a cell shows.
std::string TextOf(const SceneObject& node, std::string_view child) {
    // A missing child or text component gives a marker in angle brackets instead of a crash. The
    // marker equals none of the expected texts, so the cell is reported as wrong.
    const Ref<engine::Transform> found = node.GetTransform().Find(child);
    if (!found) return "<no " + std::string(child) + ">";
    const Ref<engine::Text> text = found->Owner().GetComponent<engine::Text>();
    return text ? text->GetText() : "<no text>";
}

bool EndsWith(std::string_view text, std::string_view end) {
    // The sizes are compared first: with a text shorter than the ending, the unsigned subtraction
    // would wrap and `substr` would throw.
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

/// The client on the sample's content at the login screen; each run opens one screen through the scripts.
class ListRuns : public test::SampleClientTest {
public:
    ListRuns() : SampleClientTest("800x560") {
        // The framework builds a new fixture for each test, so every test starts from the same
        // seed, whichever tests ran before it. A failing run can be repeated alone with the same
        // seed and rounds.
        Random::Seed(static_cast<std::uint32_t>(EnvNumber("MIREL_LIST_RUN_SEED", 17)));
    }

    /// Opens a screen and waits for the component at `path`.
    template <class T>
    Ref<T> Open(const std::string& opener, const std::string& path) {
        // The opener is the name of a script function. If it is missing, the failure is recorded
        // and a null reference returned, which the callers assert on.
        const engine::LuaFunctionRef open = LuaEngine::Instance()->GetLuaFunction(opener);
        EXPECT_TRUE(open) << opener;
        if (!open) return {};
        open.Call();
        Ref<T> found;
        StepUntil(
            [&] {
                const Ref<SceneObject> object = SceneObject::Find(path);
                // The assignment is part of the condition: it keeps the component from the last
                // try. If the wait runs out, `found` is still null and is returned as such.
                return object && (found = object->GetComponent<T>());
            },
            300);
        return found;
    }

    // The upright box around an object's four corners as the UI camera projects them. It is in the
    // screen coordinates that injected touches use.
    static engine::Rect ScreenBox(const SceneObject& object) {
        // Starting values beyond any corner, so that the first corner replaces both.
        Vector2 min{1e9f, 1e9f}, max{-1e9f, -1e9f};
        for (const Vector3& corner : RectTransform::Of(object)->WorldCorners()) {
            const Vector2 at = UIManager::uiCamera->WorldToScreenPoint(corner).XY();
            min = {std::min(min.x, at.x), std::min(min.y, at.y)};
            max = {std::max(max.x, at.x), std::max(max.y, at.y)};
        }
        return {min.x, min.y, max.x - min.x, max.y - min.y};
    }

    /// A press inside `area`, moved by `delta` in `moves` frames: few moves fling, a hold at the end stops the motion.
    void Drag(const engine::Rect& area, Vector2 delta, int moves, bool hold, const std::function<void()>& check) {
        // The press lands at least 10 pixels inside each edge, so the area must be more than 20
        // pixels wide and high. The braces fix the order of the two draws, x before y, which keeps
        // a seeded run repeatable.
        const Vector2 from{Random::Range(area.x + 10, area.XMax() - 10), Random::Range(area.y + 10, area.YMax() - 10)};
        engine::Input::InjectTouch(0, engine::TouchPhase::Began, from);
        client->RunFrame();
        // The checks assert, but a fatal failure inside them only leaves the check itself. The
        // drag plays on to its release, and the caller asks afterwards whether something failed.
        check();
        for (int i = 1; i <= moves; ++i) {
            // The position is computed from the start and not added up. A `delta` of 300 in 3
            // moves goes 100 a frame, in 12 moves only 25.
            engine::Input::InjectTouch(0, engine::TouchPhase::Moved, from + delta * (static_cast<float>(i) / moves));
            client->RunFrame();
            check();
        }
        // Four frames pass with the finger down and still. For a fling the loop is not entered,
        // and the release follows the last move directly.
        for (int i = 0; hold && i < 4; ++i) {
            client->RunFrame();
            check();
        }
        // The release is at the place of the last move, so it adds no distance of its own.
        engine::Input::InjectTouch(0, engine::TouchPhase::Ended, from + delta);
        client->RunFrame();
        check();
    }

    /// A drag of a random length along the flow, now a fling and now a slow pull that is held before the release.
    void RandomDrag(const engine::Rect& area, bool vertical, const std::function<void()>& check) {
        // The sign chooses the direction, so drags go both ways and can also pull a list past its
        // ends.
        const float distance = Random::Range(-320.0f, 320.0f);
        const bool fling = Random::Range(0, 2) == 0;
        // A vertical drag wanders up to 8 pixels sideways, as a finger does; a horizontal one
        // stays level.
        const Vector2 delta = vertical ? Vector2{Random::Range(-8.0f, 8.0f), distance} : Vector2{distance, 0};
        // The upper bound of a whole-number range is excluded: a fling takes 2 or 3 moves, a slow
        // pull 6 to 11.
        Drag(area, delta, fling ? Random::Range(2, 4) : Random::Range(6, 12), !fling, check);
    }

    /// Runs frames, checking each, until `atRest` has held for three frames in a row.
    void Settle(const std::function<void()>& check, const std::function<bool()>& atRest) {
        // Counts quiet frames in a row; one moving frame sets it back to 0, so still, still,
        // moving starts afresh. After 400 frames the wait gives up and the check below fails.
        // `atRest` is asked exactly once a frame, which the runners' versions rely on, as they
        // compare with their previous call.
        int quiet = 0;
        for (int frame = 0; frame < 400 && quiet < 3; ++frame) {
            client->RunFrame();
            check();
            quiet = atRest() ? quiet + 1 : 0;
        }
        EXPECT_EQ(quiet, 3) << "the view came to rest";
    }
};

/// Content and cells that are active but no used cell: what the screen shows of a list beyond its window.
template <class Used>
void ExpectOnlyUsedCellsShow(const RectTransform& content, const Ref<SceneObject>& nodeTemplate, const Used& used,
                             const std::string& when) {
    // Cells that still wait for their object have none to compare and are left out.
    std::set<const SceneObject*> nodes;
    for (const auto& cell : used) {
        if (cell->node) nodes.insert(cell->node.Get());
    }
    for (int i = 0; i < content.ChildCount(); ++i) {
        const SceneObject& child = content.Child(i).Owner();
        // Inactive children are spares and may stay. The template is exempt even when it is
        // active; a caller without one under the content passes a null reference.
        if (!child.ActiveSelf() || &child == nodeTemplate.Get()) continue;
        ASSERT_TRUE(nodes.contains(&child)) << when << ": an object that no cell uses shows " << child.Name();
    }
}

// Lists and grids ------------------------------------------------------------------------------------------------

struct CellListRun {
    // The script function that opens the screen.
    std::string opener;
    // The object that carries the view. The part before the first slash, the panel's name, also
    // goes into the name of the saved picture.
    std::string path;
    /// Whether a cell object shows this item as the scripts fill it.
    std::function<bool(const SceneObject& node, int index)> shows;
    // The highest item count that a reload may ask for, itself included.
    int largest;
};

// Inspects a `ListView` or a `GridView` without moving it. Where the two classes differ, in cells
// per line, spacing and window, `if constexpr` picks the branch, so the checks themselves are
// written once.
template <class View>
class CellListRunner {
public:
    CellListRunner(ListRuns& runs, const Ref<View>& view) : view(view) {
        content = RectTransform::Of(view->Owner().GetTransform().Find("Viewport/Content")->Owner());
        viewport = RectTransform::Of(view->Owner().GetTransform().Find("Viewport")->Owner());
        (void)runs;
    }

    // Items side by side on one line. A grid's number is raised to at least 1, so the ranges
    // multiplied by it below cannot collapse to nothing.
    int PerLine() const {
        if constexpr (std::is_same_v<View, GridView>) {
            return std::max(1, view->lineCellNum);
        } else {
            return 1;
        }
    }
    // The distance from the top of one line to the top of the next. A cell height of 60 with a
    // spacing of 8 gives 68. The grid keeps its spacing as a vector, the list as a single number.
    float Step() const {
        if constexpr (std::is_same_v<View, GridView>) {
            return view->cellSize.y + view->cellSpace.y;
        } else {
            return view->cellSize.y + view->cellSpace;
        }
    }

    /// The cells of the window; a grid names its window by lines.
    auto Used() const {
        if constexpr (std::is_same_v<View, GridView>) {
            std::vector<std::shared_ptr<GridViewCell>> used;
            const int begin = std::max(0, view->HeadLineIndex() - 1) * PerLine();
            const int end = std::min(view->GetCellsCount(), (view->TailLineIndex() + 2) * PerLine());
            for (int index = begin; index < end; ++index) {
                // An item without a cell gives null and is passed over; whether it should have had
                // one is for `CheckNoGap` to say.
                if (auto cell = view->GetCellAtIndex(index)) used.push_back(std::move(cell));
            }
            return used;
        } else {
            return view->GetUsedCells();
        }
    }

    // Holds in every frame, moving or not: each cell with an object has a valid index that no
    // other cell has, is active, shows its item and stands where the view computes that item's
    // place.
    void CheckShown(const CellListRun& run, const std::string& when) const {
        std::set<int> seen;
        const auto used = Used();
        for (const auto& cell : used) {
            if (!cell->node) continue;  // waits for its object
            // Comes first, because the text and the place below are both looked up by this index.
            ASSERT_TRUE(view->IsIndexValid(cell->index)) << when << ": a cell for item " << cell->index;
            // `insert` reports false in `second` when the index was there already, which means two
            // cells for one item.
            ASSERT_TRUE(seen.insert(cell->index).second) << when << ": two cells for item " << cell->index;
            ASSERT_TRUE(cell->node->ActiveSelf()) << when;
            ASSERT_TRUE(run.shows(*cell->node, cell->index)) << when << ": the cell of item " << cell->index;
            ASSERT_EQ(RectTransform::Of(*cell->node)->AnchoredPosition(), view->GetCellPositionAtIndex(cell->index))
                << when << ": item " << cell->index;
        }
        ExpectOnlyUsedCellsShow(*content, view->GetCellNodeTemplate(), used, when);
        // The lines that fit in the view plus three for partly visible and spare ones. A height of
        // 400 and a step of 68 give 5 + 3 = 8 lines, so 32 objects with 4 to a line. An object
        // leaked on each recycling would soon pass this bound.
        const int bound = (static_cast<int>(viewport->LocalRect().height / Step()) + 3) * PerLine();
        ASSERT_LE(view->CellObjectCount(), bound) << when;
        // One child more than the cells is allowed, which leaves room for the template.
        ASSERT_LE(content->ChildCount(), bound + 1) << when;
    }

    /// Every item whose place lies in the view has its cell there.
    void CheckNoGap(const std::string& when) const {
        // The content's y axis points up, so items lie at negative heights. At offset 340 and
        // height 400 the view shows the band from -340 down to -740.
        const float offset = view->GetContentOffset();
        const float height = viewport->LocalRect().height;
        // The views place their cells by the centre.
        const float above = view->cellSize.y / 2;
        const int first = std::max(0, static_cast<int>(offset / Step()) - 1) * PerLine();
        const int last =
            std::min(view->GetCellsCount(), (static_cast<int>((offset + height) / Step()) + 2) * PerLine());
        for (int index = first; index < last; ++index) {
            const float top = view->GetCellPositionAtIndex(index).y + above;
            const float bottom = top - view->cellSize.y;
            // Skips items outside the band. One that reaches into it by no more than half a unit
            // is skipped as well, so rounding at an edge raises no false alarm.
            if (bottom >= -offset - 0.5f || top <= -offset - height + 0.5f) continue;
            const auto cell = view->GetCellAtIndex(index);
            // A cell that still waits for its object counts as a gap here, unlike in `CheckShown`,
            // since at rest the objects must have been made.
            ASSERT_TRUE(cell && cell->node && cell->node->ActiveSelf())
                << when << ": no cell for item " << index << " from " << top << " to " << bottom << " at offset "
                << offset << " in " << Window();
        }
    }

    // For failure messages: the window's items in order, with a question mark after those without
    // an object, as in "3 4 5? ".
    std::string Window() const {
        std::string shown;
        for (const auto& cell : Used()) shown += std::to_string(cell->index) + (cell->node ? " " : "? ");
        return shown;
    }

    // Still since the previous call, with every cell's object made. It remembers the position, so
    // it must be called once a frame: a second call in the same frame would find the content still
    // in any case.
    bool AtRest() const {
        const Vector2 at = content->AnchoredPosition();
        const bool still = at == last;
        last = at;
        bool made = true;
        for (const auto& cell : Used()) made = made && cell->node;
        return still && made;
    }

    Ref<View> view;
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    // Starts far from any real position, so the first call never reports rest. Mutable because
    // `AtRest` is const.
    mutable Vector2 last{1e9f, 1e9f};
};

// Opens the list and plays the rounds. Each one takes a random step, checks at once, checks every
// frame until rest and then looks for gaps.
template <class View>
void RunCellList(ListRuns& runs, const CellListRun& run) {
    const Ref<View> view = runs.template Open<View>(run.opener, run.path);
    ASSERT_TRUE(view);
    CellListRunner<View> runner(runs, view);
    std::string step = "opening";
    // Captures `step` by reference, so a failure names the step in progress and not the one at the
    // time of the capture.
    const auto check = [&] { runner.CheckShown(run, step); };
    runs.Settle(check, [&] { return runner.AtRest(); });
    // Measured once, after the opening has settled, and used by all the drags.
    const engine::Rect area = ListRuns::ScreenBox(runner.viewport->Owner());
    int count = view->GetCellsCount();
    float farthest = 0;
    for (int round = 0; round < kRounds; ++round) {
        // Draws 0 to 4: two in five are drags, one is a scroll and two are reloads.
        switch (Random::Range(0, 5)) {
            case 0:
            case 1:
                step = "a drag";
                runs.RandomDrag(area, true, check);
                break;
            case 2: {
                // Goes beyond both ends on purpose: with 10 items it draws from -5 to 14.
                const int index = Random::Range(-5, count + 5);
                step = "a scroll to " + std::to_string(index);
                view->ScrollToIndex(index);
                break;
            }
            default: {
                // Zero is a possible count, so the list is also emptied in mid-run and filled
                // again.
                count = Random::Range(0, run.largest + 1);
                // May equal the count, which is one past the last item.
                const int start = Random::Range(0, count + 1);
                step = "a load of " + std::to_string(count) + " from " + std::to_string(start);
                view->LoadData(count, start);
            }
        }
        SCOPED_TRACE(step);
        // Before the next frame runs: after a scroll or a load the cells already shown must match
        // their items.
        check();
        // A fatal failure inside a helper only ends that helper, so the run has to ask and stop
        // here itself.
        if (testing::Test::HasFatalFailure()) return;
        runs.Settle(check, [&] { return runner.AtRest(); });
        if (testing::Test::HasFatalFailure()) return;
        runner.CheckNoGap(step + ", at rest");
        if (testing::Test::HasFatalFailure()) return;
        farthest = std::max(farthest, view->GetContentOffset());
    }
    test::SavePicture(engine::Drawing::ReadScreen(), "list_run_" + run.path.substr(0, run.path.find('/')));
    // Without this, a list that ignored every drag, scroll and load would pass all the checks at
    // its first items.
    EXPECT_GT(farthest, 200) << "the run went somewhere";
    EXPECT_THAT(runs.log.Errors(), testing::IsEmpty());
}

TEST_F(ListRuns, TheRankingList) {
    // The texts count from 1 and the indices from 0, so item 0 shows "No. 1".
    RunCellList<ListView>(*this, {"Lists.OpenRanking", "RankingPanel/Card/List",
                                  [](const SceneObject& node, int index) {
                                      return TextOf(node, "Rank") == "No. " + std::to_string(index + 1);
                                  },
                                  100000});
}

TEST_F(ListRuns, TheBagGrid) {
    RunCellList<GridView>(*this, {"Lists.OpenBag", "BagPanel/Card/Grid",
                                  [](const SceneObject& node, int index) {
                                      // The space and the sign belong to the ending: " ×5" does
                                      // not match a label that ends in " ×15", whereas the bare
                                      // digit would.
                                      return EndsWith(TextOf(node, "Label"), " ×" + std::to_string(index + 1));
                                  },
                                  300});
}

// Tables and super lists -----------------------------------------------------------------------------------------

struct WindowRun {
    // The script function that opens the screen with the view on it.
    std::string opener;
    std::string path;
    /// The kind of template that an item takes; empty for a table of one kind.
    std::function<std::string(int index)> kind;
    // Whether a cell object shows this item; asked only after the cell's kind has been found
    // right.
    std::function<bool(const SceneObject& node, int index)> shows;
};

// Inspects the views that may mix kinds of cells. It compares neighbouring boxes with each other
// instead of computing places from one cell height, so it holds for items of different heights.
template <class View>
class WindowRunner {
public:
    explicit WindowRunner(const Ref<View>& view) : view(view) {
        viewport = RectTransform::Of(view->Owner().GetTransform().Find("Viewport")->Owner());
        content = RectTransform::Of(view->Owner().GetTransform().Find("Viewport/Content")->Owner());
    }

    /// A box in the viewport's space, y up.
    engine::Bounds BoxOf(const SceneObject& object) const {
        // Starts inside out, from plus to minus infinity, so the first corner sets both ends.
        Vector3 min{engine::kInfinity, engine::kInfinity, engine::kInfinity};
        Vector3 max = -min;
        for (const Vector3& corner : RectTransform::Of(object)->WorldCorners()) {
            // Boxes of cells and of the viewport itself end up in the same space, whatever the
            // scale of the canvas, and can be compared directly.
            const Vector3 local = viewport->InverseTransformPoint(corner);
            min = Min(min, local);
            max = Max(max, local);
        }
        return engine::Bounds::MinMax(min, max);
    }

    void Check(const WindowRun& run, bool atRest, const std::string& when) const {
        const auto& cells = view->UsedCells();
        // The tail is one past the last used item: head 4 and tail 9 mean the five cells of items
        // 4 to 8.
        ASSERT_EQ(static_cast<int>(cells.size()), view->TailIndex() - view->HeadIndex()) << when;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const RecycledCell& cell = *cells[i];
            // The used cells are kept in item order without holes, so the position in the list
            // gives the index. The comparison of neighbours below depends on this.
            ASSERT_EQ(cell.index, view->HeadIndex() + static_cast<int>(i)) << when;
            ASSERT_TRUE(cell.node && cell.node->ActiveSelf()) << when;
            const std::string kind = run.kind(cell.index);
            ASSERT_EQ(cell.type, kind) << when << ": item " << cell.index;
            // `rfind` from position 0 tests whether the name begins with the kind. The empty kind
            // of a plain table matches any name.
            ASSERT_EQ(cell.node->Name().rfind(kind, 0), 0u)
                << when << ": item " << cell.index << " of the kind " << kind << " in " << cell.node->Name();
            ASSERT_TRUE(run.shows(*cell.node, cell.index)) << when << ": the cell of item " << cell.index;
            if (i > 0) {
                // The lower edge of the cell before, minus the upper edge of this one: positive is
                // a gap, negative an overlap. Beyond half a unit either fails, so these lists must
                // have no spacing between cells.
                const float gap = BoxOf(*cells[i - 1]->node).Min().y - BoxOf(*cell.node).Max().y;
                ASSERT_NEAR(gap, 0, 0.5) << when << ": between items " << cell.index - 1 << " and " << cell.index;
            }
        }
        ExpectOnlyUsedCellsShow(*content, {}, cells, when);
        // Templates stay below the content, parked; the cells are a view's worth and the spares of each kind.
        ASSERT_LE(view->CellObjectCount(), 30) << when;
        // The ends are judged only at rest. The test for no cells also protects `front` and `back`
        // below, which need at least one.
        if (!atRest || cells.empty()) return;
        const engine::Bounds box = BoxOf(viewport->Owner());
        // Empty space above is allowed only when item 0 is the first cell; otherwise an earlier
        // item should have filled it.
        if (view->HeadIndex() > 0) {
            EXPECT_GE(BoxOf(*cells.front()->node).Max().y, box.Max().y - 0.5f) << when << ": a gap at the top";
        }
        // The same at the lower end: a short list whose last item is in the window may leave space
        // below it.
        if (view->TailIndex() < view->CellsCount()) {
            EXPECT_LE(BoxOf(*cells.back()->node).Min().y, box.Min().y + 0.5f) << when << ": a gap at the bottom";
        }
    }

    bool AtRest() const {
        const Vector2 at = content->AnchoredPosition();
        // The velocity must be zero too, since a slow motion can leave the position unchanged for
        // a frame. As in the other runner, each call compares with the one before.
        const bool still = at == last && view->Velocity() == Vector2{};
        last = at;
        return still;
    }

    Ref<View> view;
    Ref<RectTransform> viewport;
    Ref<RectTransform> content;
    mutable Vector2 last{1e9f, 1e9f};
};

// The counterpart of `RunCellList` for these views, with two more ways to load: keeping the scroll
// and reversed.
template <class View>
void RunWindow(ListRuns& runs, const WindowRun& run) {
    const Ref<View> view = runs.template Open<View>(run.opener, run.path);
    ASSERT_TRUE(view);
    const WindowRunner<View> runner(view);
    std::string step = "opening";
    // Passes false for rest, so gaps at the ends are not judged while the content moves.
    const auto check = [&] { runner.Check(run, false, step); };
    runs.Settle(check, [&] { return runner.AtRest(); });
    const engine::Rect area = ListRuns::ScreenBox(runner.viewport->Owner());
    int farthest = 0;
    for (int round = 0; round < kRounds; ++round) {
        const int count = view->CellsCount();
        // Draws 0 to 5: two in six are drags, and the scroll and the three loads get one each.
        switch (Random::Range(0, 6)) {
            case 0:
            case 1:
                step = "a drag";
                runs.RandomDrag(area, true, check);
                break;
            case 2: {
                // The upper bound is excluded and kept at 1 or more, so an empty list is still
                // asked for item 0.
                const int index = Random::Range(0, std::max(1, count));
                // Either 0 or 3000, so both speeds of the call are exercised.
                const float speed = Random::Range(0, 2) * 3000.0f;
                step = "a scroll to " + std::to_string(index) + " at " + std::to_string(speed);
                view->SrollToIndex(index, speed);
                break;
            }
            case 3: {
                const int next = Random::Range(0, 300);
                step = "a load of " + std::to_string(next) + " keeping the scroll";
                view->LoadDataKeepScroll(next);
                break;
            }
            case 4: {
                const int next = Random::Range(0, 300);
                step = "a reversed load of " + std::to_string(next);
                view->LoadDataReverse(next, 0);
                break;
            }
            default: {
                const int next = Random::Range(0, 300);
                // Always an existing item, or 0 when the new count is 0.
                const int start = Random::Range(0, std::max(1, next));
                step = "a load of " + std::to_string(next) + " from " + std::to_string(start);
                view->LoadData(next, start);
            }
        }
        SCOPED_TRACE(step);
        check();
        if (testing::Test::HasFatalFailure()) return;
        runs.Settle(check, [&] { return runner.AtRest(); });
        // The motion is over, so this last check also looks for gaps at the two ends.
        runner.Check(run, true, step + ", at rest");
        if (testing::Test::HasFatalFailure()) return;
        // Measured by the first used item, as items of different kinds give no common height to
        // count in.
        farthest = std::max(farthest, view->HeadIndex());
    }
    test::SavePicture(engine::Drawing::ReadScreen(), "list_run_" + run.path.substr(0, run.path.find('/')));
    EXPECT_GT(farthest, 3) << "the run went somewhere";
    EXPECT_THAT(runs.log.Errors(), testing::IsEmpty());
}

TEST_F(ListRuns, TheMailTable) {
    // A table of one kind: the empty string is what each cell's type must be. Item 0 is signed
    // with the number 1.
    RunWindow<TableView>(*this, {"Lists.OpenMail", "MailPanel/Card/Letters", [](int) { return std::string(); },
                                 [](const SceneObject& node, int index) {
                                     return TextOf(node, "From") == "旅人 " + std::to_string(index + 1);
                                 }});
}

TEST_F(ListRuns, TheNewsSuperTable) {
    RunWindow<SuperTableView>(
        *this, {"Lists.OpenMail", "MailPanel/Card/News",
                [](int index) { return std::string(index % 5 == 0 ? "Heading" : "Line"); },
                [](const SceneObject& node, int index) {
                    if (index % 5 == 0)
                        return TextOf(node, "Text").rfind("第 " + std::to_string(index / 5 + 1) + " 期", 0) == 0;
                    return TextOf(node, "Text") == "News line " + std::to_string(index);
                }});
}

TEST_F(ListRuns, TheFeedSuperList) {
    RunWindow<SuperListViewVertical>(
        *this, {"SuperList.Open", "SuperListPanel/Card/Feed",
                [](int index) { return std::string(index % 5 == 0 ? "Header" : "Row"); },
                [](const SceneObject& node, int index) {
                    // Item 10 is the header of chapter 10 / 5 + 1 = 3, in both languages. The rows
                    // count from 1, so item 7 must end in "entry 8".
                    if (index % 5 == 0) {
                        const std::string chapter = std::to_string(index / 5 + 1);
                        return TextOf(node, "Title") == "第 " + chapter + " 章 · Chapter " + chapter;
                    }
                    return EndsWith(TextOf(node, "Text"), "entry " + std::to_string(index + 1));
                }});
}

// The wheel and the turning menu ---------------------------------------------------------------------------------

TEST_F(ListRuns, TheWheelAndTheTurningMenu) {
    const Ref<SpinWheel1> wheel = Open<SpinWheel1>("Lists.OpenWheel", "WheelPanel/Card/Wheel");
    ASSERT_TRUE(wheel);
    // The menu and the button are on the panel that the wheel was waited for, so they are looked
    // up without another wait.
    const Ref<Rotate3DMenu> menu = SceneObject::Find("WheelPanel/Card/Menu")->GetComponent<Rotate3DMenu>();
    const Ref<SceneObject> spin = SceneObject::Find("WheelPanel/Card/Spin");
    // Taken once at the opening. The per-frame check holds the wheel and the menu to these counts.
    const int prizes = wheel->GetTransform().ChildCount();
    const int items = menu->GetTransform().ChildCount();
    ASSERT_EQ(prizes, 8);
    ASSERT_EQ(menu->RectTransformCnt(), 4);
    std::string step = "opening";
    // In every frame: nothing is added, lost or sent to infinity.
    const auto check = [&] {
        ASSERT_EQ(wheel->GetTransform().ChildCount(), prizes) << step;
        ASSERT_EQ(menu->GetTransform().ChildCount(), items) << step;
        for (const Ref<RectTransform>& item : menu->rectTransList) {
            const Vector2 at = item->AnchoredPosition();
            ASSERT_TRUE(std::isfinite(at.x) && std::isfinite(at.y)) << step;
        }
    };
    // The front is the lowest point of the menu's path: x at 0 and y at minus `radiusY`. The
    // chosen item must stand there at full scale and be the last of its siblings. Without a
    // current item the answer is no.
    const auto atFront = [&] {
        const Ref<SceneObject> current = menu->CurObj();
        if (!current) return false;
        const RectTransform& item = *RectTransform::Of(*current);
        return std::abs(item.AnchoredPosition().x) < 1e-3f &&
               std::abs(item.AnchoredPosition().y + menu->radiusY) < 1e-3f &&
               std::abs(item.LocalScale().x - menu->maxScale) < 1e-4f && item.SiblingIndex() == items - 1;
    };
    const engine::Rect menuArea = ScreenBox(menu->Owner());
    for (int round = 0; round < kRounds; ++round) {
        switch (Random::Range(0, 4)) {
            case 0:
                step = "a sideways drag";
                RandomDrag(menuArea, false, check);
                break;
            case 1: {
                // Draws -2 to 6 for a menu of four items, so indices outside at both ends are
                // tried. An item must come to the front after these as well.
                const int index = Random::Range(-2, 7);
                const bool smooth = Random::Range(0, 2) == 0;
                step = "selecting " + std::to_string(index) + (smooth ? " smoothly" : " at once");
                menu->SetIndex(index, smooth);
                break;
            }
            case 2: {
                // The scripts spin to a prize of their own and then turn the menu to it.
                step = "the spin button";
                const engine::Vector2 at = ScreenBox(*spin).Center();
                engine::Input::InjectTouch(0, engine::TouchPhase::Began, at);
                client->RunFrame();
                engine::Input::InjectTouch(0, engine::TouchPhase::Ended, at);
                client->RunFrame();
                // The wheel must already turn in the frame that handles the release.
                ASSERT_TRUE(wheel->IsSpin()) << step;
                break;
            }
            default: {
                const int prize = Random::Range(0, prizes);
                step = "a spin to " + std::to_string(prize);
                int calls = 0;
                // The callback refers to the local `calls`, so the spin has to end before this
                // case is left; the `Settle` below waits for that.
                wheel->PlayAnim(prize, [&calls] { ++calls; });
                ASSERT_TRUE(wheel->IsSpin());
                Settle(check, [&] { return !wheel->IsSpin(); });
                EXPECT_EQ(calls, 1) << step;
                // The prize stands at the top of the wheel, under the needle.
                const Vector3 centre = wheel->GetTransform().Position();
                // From the wheel's centre to the prize. Straight up is an angle of 90 degrees, and
                // half a degree either way is accepted.
                const Vector3 up = wheel->GetTransform().Child(prize).Position() - centre;
                EXPECT_NEAR(std::atan2(up.y, up.x) * 180 / 3.14159265f, 90, 0.5) << step;
            }
        }
        SCOPED_TRACE(step);
        // Both must hold for three frames: the button's script turns the menu only after the wheel
        // has stopped, so waiting for the wheel alone could end too early.
        Settle(check, [&] { return !wheel->IsSpin() && atFront(); });
        // Asked again because a failure in `Settle` says only that nothing came to rest; this one
        // names the step and the item.
        EXPECT_TRUE(atFront()) << step << ": item " << menu->CurIndex() << " at the front";
        if (testing::Test::HasFatalFailure()) return;
    }
    test::SavePicture(engine::Drawing::ReadScreen(), "list_run_wheel");
    EXPECT_THAT(log.Errors(), testing::IsEmpty());
}

}  // namespace
