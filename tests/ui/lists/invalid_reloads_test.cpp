/*
 * Puts lists and grids through handlers that interfere with the view that called them. One driver,
 * ReloadFromTheInvalidHandler, reloads the view from inside its invalid event, with or without a
 * new template; the other, TwistInAHandler, makes a handler throw or change the view. Both run
 * tables of cases in the same order: set up, arm the handler, make one call that triggers it, then
 * check with ExpectWhole and scroll about to find damage that shows up late. The last test loads
 * as many items as an int can count.
 */
#include <algorithm>
#include <functional>
#include <limits>
#include <set>

#include "list_rig.h"
#include "ui/widgets/lists/grid_view.h"
#include "ui/widgets/lists/list_view.h"

namespace {

using namespace engine;

/// What the armed invalid handler does besides reloading the view: it may first give it a new template, and then
/// leave the load to come after it has returned.
enum class Then { Reload, NewTemplateAndReload, NewTemplateLoadAfter };

/// How a case brings the view to let go of a cell, after `setUp` and with the handler armed.
struct Case {
    const char* name;
    std::function<void(CellList& view)> setUp;
    std::function<void(CellList& view)> letGo;
    // Rows that leave this out simply reload.
    Then then = Then::Reload;
};

/// The new template's name, which its clones start with.
constexpr std::string_view kNewCell = "New cell";

/// Once the template has been replaced, every object under the content is the new template or a clone of it.
void ExpectOnlyTheNewTemplate(const RectTransform& content, const std::string& when) {
    // The children include hidden objects, so pooled cells of the old template are found here as
    // well as shown ones.
    for (const Transform* child : content.Children()) {
        EXPECT_TRUE(child->Name().starts_with(kNewCell))
            << when << ": an object of the old template, " << child->Name();
    }
}

template <class View>
View& As(CellList& view) {
    // The cast is unchecked, so a case may name only the view type that its driver builds. In
    // return one table type serves lists and grids.
    return static_cast<View&>(view);
}

/// Where the rig's cells of 100 square, `lineCells` to a row, have their centres.
Vector2 PlaceOf(int index, int lineCells) {
    return {50 + 100 * static_cast<float>(index % lineCells), -50 - 100 * static_cast<float>(index / lineCells)};
}

/// Every cell object that is shown under the content belongs to a live cell, which shows its own item at its own
/// place, and there are no more live cells than the window holds; with `covering`, every item in the view has one.
template <class View>
void ExpectWhole(const test::ListRig<View>& rig, int lineCells, const std::string& when, bool covering = true) {
    const View& view = *rig.view;
    std::set<const SceneObject*> live;
    // Around the view only for a huge count; a live cell beyond shows as an object of no cell below.
    const int count = view.GetCellsCount();
    // For a huge count the scan starts 100 items before the first line in view: at offset 8000
    // with four to a row that is 80 * 4 - 100 = 220.
    const int from = count > 1000 ? std::max(0, static_cast<int>(rig.Offset() / 100) * lineCells - 100) : 0;
    // Written as a difference because from + 1000 would overflow when the view stands near the
    // largest int.
    for (int index = from; index < count && index - from < 1000; ++index) {
        const auto cell = view.GetCellAtIndex(index);
        const int line = index / lineCells;
        const bool inView =
            static_cast<float>(line) * 100 < rig.Offset() + 400 && static_cast<float>(line + 1) * 100 > rig.Offset();
        if (!cell) {
            // After a handler has thrown, items in the view may lack a cell for a while. Callers
            // pass covering as false then, and the other checks still hold.
            EXPECT_FALSE(covering && inView) << when << ": no cell for item " << index;
            continue;
        }
        ASSERT_TRUE(cell->node) << when;
        EXPECT_EQ(cell->index, index) << when;
        EXPECT_TRUE(cell->node->ActiveSelf()) << when << ": item " << index << " hidden";
        EXPECT_EQ(rig.shows.at(cell->node.Get()), index) << when;
        EXPECT_EQ(RectTransform::Of(*cell->node)->AnchoredPosition(), PlaceOf(index, lineCells)) << when;
        // The insertion fails when the object is already in the set, which means that two items
        // share it.
        EXPECT_TRUE(live.insert(cell->node.Get()).second) << when << ": one object for two items";
    }
    int window = 0;
    // Chosen at compile time by what the view offers: a grid counts its window in lines, which
    // have to be multiplied by the cells in each, while a list counts cells directly.
    if constexpr (requires { view.MaxVisibleLines(); }) {
        window = view.MaxVisibleLines() * lineCells;
    } else {
        window = view.MaxVisibleCells();
    }
    EXPECT_LE(static_cast<int>(live.size()), window) << when << ": more live cells than the window holds";
    for (const Transform* child : rig.content->Children()) {
        // Hidden objects are spare cells and may stay. The template hangs under the content too,
        // so one that is left visible without a cell also fails here.
        if (child->Owner().ActiveSelf()) {
            EXPECT_TRUE(live.contains(&child->Owner())) << when << ": a shown object of no cell, " << child->Name();
        }
    }
}

/// An invalid handler that reloads the view it came from leaves a whole window, which later scrolls soundly.
template <class View>
void ReloadFromTheInvalidHandler(int lineCells, const std::vector<Case>& cases) {
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        test::ListRig<View> rig;
        // Lists have no such member, so the assignment is compiled for grids alone. It comes
        // before Start, while the view is inactive.
        if constexpr (requires { rig.view->lineCellNum; }) rig.view->lineCellNum = lineCells;
        rig.view->cellCreateInteval = 0;
        rig.Start();
        bool armed = false;
        int reloads = 0;
        // Start installs the rig's own handlers, so these have to be set after it or they would be
        // overwritten.
        rig.view->onCellUIRefresh = [&](int index, Ref<SceneObject> obj, bool) { rig.shows[obj.Get()] = index; };
        rig.view->onCellInvalid = [&](int index, Ref<SceneObject> obj) {
            EXPECT_GE(index, 0) << "an invalid event for a cell that shows nothing";
            if (obj) {
                EXPECT_EQ(rig.shows[obj.Get()], index);
                // The record is cleared before the reload below, which may give this same object
                // to another item at once. Clearing it afterwards would wipe out the new entry.
                rig.shows[obj.Get()] = -1;
            }
            // Disarmed before anything else happens, because the LoadData below can raise invalid
            // events of its own and come back into this handler, which would then reload without
            // end.
            if (std::exchange(armed, false)) {
                ++reloads;
                if (row.then != Then::Reload) {
                    const Ref<SceneObject> fresh = rig.MakeTemplate();
                    fresh->SetName(std::string(kNewCell));
                    // The template is replaced while the outer pass is still letting go of cells
                    // made from the old one. Those must not survive as spares, which
                    // ExpectOnlyTheNewTemplate checks later.
                    rig.view->SetNodeTemplate(fresh);
                }
                if (row.then != Then::NewTemplateLoadAfter) rig.view->LoadData(60, 30);
            }
        };
        row.setUp(*rig.view);
        ExpectWhole(rig, lineCells, "set up");
        // Armed only now, so that invalid events during the set-up cannot use up the single
        // reload.
        armed = true;
        row.letGo(*rig.view);
        // Here the handler changed only the template, so the load comes once the outer call has
        // returned. The view must get through the time in between.
        if (row.then == Then::NewTemplateLoadAfter) rig.view->LoadData(60, 30);
        // Shows that the trigger really raised an invalid event; without this, a case that never
        // reached the handler could pass.
        EXPECT_EQ(reloads, 1);
        EXPECT_EQ(rig.view->GetCellsCount(), 60);
        ExpectWhole(rig, lineCells, "reloaded");
        if (row.then != Then::Reload) ExpectOnlyTheNewTemplate(*rig.content, "reloaded");

        // Visits both ends and then two places between, so cells are let go and reused in both
        // directions after the reload.
        for (const int index : {0, 59, 20, 45}) {
            SCOPED_TRACE(index);
            const std::string when = "scrolled to " + std::to_string(index);
            rig.view->ScrollToIndex(index);
            ExpectWhole(rig, lineCells, when);
            if (row.then != Then::Reload) ExpectOnlyTheNewTemplate(*rig.content, when);
        }
        DestroyNow(&rig.holder->Owner());
    }
}

TEST(InvalidHandlers, MayReloadAList) {
    const auto load = [](int count) { return [count](CellList& view) { As<ListView>(view).LoadData(count); }; };
    const auto scroll = [](CellList& view) { As<ListView>(view).ScrollToIndex(20); };
    // From the end, removing the last item shortens the content beneath the view, so the view has
    // to move back as well as drop a cell.
    const auto atTheEnd = [](CellList& view) {
        As<ListView>(view).LoadData(40);
        As<ListView>(view).ScrollToTerminal();
    };
    const auto remove = [](int index) { return [index](CellList& view) { As<ListView>(view).RemoveData(index); }; };
    // The list's view is 400 high. Five items need 500 and scroll, and the four left after a
    // removal fit exactly, which is the case named "fits then".
    ReloadFromTheInvalidHandler<ListView>(
        1, {
               {"reload", load(40), load(40)},
               {"scroll", load(40), scroll},
               {"remove at the end", atTheEnd, remove(39)},
               {"remove from a list that fits then", load(5), remove(0)},
               {"new template, reload", load(40), load(40), Then::NewTemplateAndReload},
               {"new template, load after a reload", load(40), load(40), Then::NewTemplateLoadAfter},
               {"new template, scroll", load(40), scroll, Then::NewTemplateAndReload},
               {"new template, load after a scroll", load(40), scroll, Then::NewTemplateLoadAfter},
               {"new template, load after a remove", load(5), remove(0), Then::NewTemplateLoadAfter},
           });
}

TEST(InvalidHandlers, MayReloadAGrid) {
    const auto load = [](CellList& view) { As<GridView>(view).LoadData(160); };
    const auto scroll = [](CellList& view) { As<GridView>(view).ScrollToIndex(80); };
    const auto atTheEnd = [](CellList& view) {
        As<GridView>(view).LoadData(40);
        As<GridView>(view).ScrollToTerminal();
    };
    // Leaves 39 items, so the tenth line stays with three cells and the number of lines does not
    // change.
    const auto removeLast = [](CellList& view) { As<GridView>(view).RemoveData(39); };
    ReloadFromTheInvalidHandler<GridView>(
        4, {
               {"scroll", load, scroll},
               {"remove at the end", atTheEnd, removeLast},
               {"new template, scroll", load, scroll, Then::NewTemplateAndReload},
               {"new template, load after a scroll", load, scroll, Then::NewTemplateLoadAfter},
           });
}

/// A handler that, once armed, fails or changes its own view without a load.
struct Twist {
    const char* name;
    std::function<void(CellList& view)> setUp;
    /// Which handler the twist runs in.
    enum class In { Refresh, Invalid } in;
    /// What that handler does, once, after it has done its own work; may throw.
    std::function<void(CellList& view)> twist;
    // The outer call, in whose course the handler runs the twist.
    std::function<void(CellList& view)> act;
};

// A plain function and not a lambda, so that the driver can recognise it by its address among the
// twists.
void Fails(CellList&) {
    throw std::runtime_error("script error in a cell handler");
}

/// A handler that fails leaves a view whose cells are sound, and the next move of the content makes it whole; one
/// that changes its own view ends the pass that called it, and the view is whole at once.
template <class View>
void TwistInAHandler(int lineCells, const std::vector<Twist>& cases) {
    for (const Twist& row : cases) {
        SCOPED_TRACE(row.name);
        test::ListRig<View> rig;
        if constexpr (requires { rig.view->lineCellNum; }) rig.view->lineCellNum = lineCells;
        rig.view->cellCreateInteval = 0;
        rig.Start();
        bool armed = false;
        const auto twist = [&](Twist::In in) {
            // Disarmed before the twist runs, since a twist that scrolls or adds raises events
            // itself, and a failing one must not fail again in the recovery that follows.
            if (in == row.in && std::exchange(armed, false)) row.twist(*rig.view);
        };
        rig.view->onCellUIRefresh = [&](int index, Ref<SceneObject> obj, bool) {
            // Recorded before the twist, because a throw would skip the entry and a nested change
            // could already have given the object another item.
            rig.shows[obj.Get()] = index;
            twist(Twist::In::Refresh);
        };
        rig.view->onCellInvalid = [&](int index, Ref<SceneObject> obj) {
            EXPECT_GE(index, 0) << "an invalid event for a cell that shows nothing";
            if (obj) {
                EXPECT_EQ(rig.shows[obj.Get()], index);
                rig.shows[obj.Get()] = -1;
            }
            twist(Twist::In::Invalid);
        };
        row.setUp(*rig.view);
        ExpectWhole(rig, lineCells, "set up");
        armed = true;
        // The target call returns a pointer only when the stored callable has exactly this
        // function pointer type. For the lambdas it returns null, and they take the other branch.
        if (const auto* target = row.twist.target<void (*)(CellList&)>(); target && *target == Fails) {
            // The view must let the exception through to whoever called it rather than swallow it.
            EXPECT_THROW(row.act(*rig.view), std::runtime_error);
            ExpectWhole(rig, lineCells, "failed", false);
            // Stands for the next move of the content, after which the view has to be complete
            // again, so the check below asks for covering.
            rig.view->OnScrollUpdate({});
        } else {
            row.act(*rig.view);
        }
        EXPECT_FALSE(armed) << "the handler ran";
        ExpectWhole(rig, lineCells, "after the twist");
        // Read from the view, because the twist and the outer call may both have changed the
        // number of items.
        const int count = rig.view->GetCellsCount();
        for (const int index : {0, count - 1, count / 3, count / 2}) {
            SCOPED_TRACE(index);
            rig.view->ScrollToIndex(index);
            ExpectWhole(rig, lineCells, "scrolled to " + std::to_string(index));
        }
        DestroyNow(&rig.holder->Owner());
    }
}

TEST(CellHandlers, MayFailOrChangeTheirList) {
    using In = Twist::In;
    const auto load = [](int count) { return [count](CellList& view) { As<ListView>(view).LoadData(count); }; };
    const auto loadAt = [](int count, int index) {
        return [count, index](CellList& view) { As<ListView>(view).LoadData(count, index); };
    };
    const auto scroll = [](int index) { return [index](CellList& view) { As<ListView>(view).ScrollToIndex(index); }; };
    const auto atTheEnd = [](CellList& view) {
        As<ListView>(view).LoadData(40);
        As<ListView>(view).ScrollToTerminal();
    };
    const auto add = [](int index) { return [index](CellList& view) { As<ListView>(view).AddData(index); }; };
    const auto remove = [](int index) { return [index](CellList& view) { As<ListView>(view).RemoveData(index); }; };
    const auto keepScroll = [](CellList& view) { As<ListView>(view).LoadDataKeepScroll(40); };
    // In each row the function after the handler's kind is the twist and the last one is the outer
    // call: "a scroll inside a scroll" starts a jump to item 30, and the first refresh in it jumps
    // to item 5.
    TwistInAHandler<ListView>(
        1, {
               {"a refresh fails in a load that jumps", load(10), In::Refresh, Fails, loadAt(40, 20)},
               {"an invalid handler fails in a reload", loadAt(40, 20), In::Invalid, Fails, load(40)},
               {"an invalid handler fails in a reload that keeps the scroll", loadAt(40, 20), In::Invalid, Fails,
                keepScroll},
               {"an invalid handler fails in a scroll", load(40), In::Invalid, Fails, scroll(20)},
               {"a refresh fails in a scroll", load(40), In::Refresh, Fails, scroll(20)},
               {"an invalid handler fails in a remove at the end", atTheEnd, In::Invalid, Fails, remove(39)},
               {"a refresh fails in an add", load(40), In::Refresh, Fails, add(0)},
               {"a remove inside a remove at the end", atTheEnd, In::Invalid, remove(0), remove(39)},
               {"an add inside a scroll", load(40), In::Invalid, add(0), scroll(20)},
               {"a scroll inside an add", load(40), In::Refresh, scroll(20), add(2)},
               {"a scroll inside a scroll", load(40), In::Refresh, scroll(5), scroll(30)},
               {"a remove inside a reload", loadAt(40, 20), In::Invalid, remove(0), load(30)},
           });
}

TEST(CellHandlers, MayFailOrChangeTheirGrid) {
    using In = Twist::In;
    const auto load = [](CellList& view) { As<GridView>(view).LoadData(160); };
    const auto scroll = [](int index) { return [index](CellList& view) { As<GridView>(view).ScrollToIndex(index); }; };
    const auto add = [](int index) { return [index](CellList& view) { As<GridView>(view).AddData(index); }; };
    const auto remove = [](int index) { return [index](CellList& view) { As<GridView>(view).RemoveData(index); }; };
    // The forty-first item stands alone on the eleventh line, so removing it takes a whole line
    // away and shortens the content by 100.
    const auto atTheEnd = [](CellList& view) {
        As<GridView>(view).LoadData(41);
        As<GridView>(view).ScrollToTerminal();
    };
    TwistInAHandler<GridView>(4, {
                                     {"a refresh fails in a scroll", load, In::Refresh, Fails, scroll(80)},
                                     {"an invalid handler fails in a scroll", load, In::Invalid, Fails, scroll(80)},
                                     {"a refresh fails in a load", load, In::Refresh, Fails, load},
                                     {"an invalid handler fails in a remove", atTheEnd, In::Invalid, Fails, remove(40)},
                                     {"an add inside a scroll", load, In::Invalid, add(0), scroll(80)},
                                     {"a scroll inside an add", load, In::Refresh, scroll(80), add(2)},
                                     {"a remove inside a scroll", load, In::Invalid, remove(0), scroll(80)},
                                     {"a remove inside a remove", atTheEnd, In::Invalid, remove(0), remove(40)},
                                 });
}

/// A count from a script may be as large as an int holds: the places come from the formula, and the window still
/// reaches both ends.
TEST(CellHandlers, AHugeCountCostsNoMoreThanASmallOne) {
    constexpr int kHuge = std::numeric_limits<int>::max();
    {
        test::ListRig<ListView> rig;
        rig.Start();
        rig.view->LoadData(kHuge);
        ExpectWhole(rig, 1, "loaded");
        // One more item would overflow the count, so the add must leave it as it is.
        rig.view->AddData(kHuge);
        EXPECT_EQ(rig.view->GetCellsCount(), kHuge) << "a count that cannot grow";
        rig.view->ScrollToTerminal();
        EXPECT_EQ(rig.view->TailIndex(), kHuge - 1);
        ASSERT_TRUE(rig.view->GetCellAtIndex(kHuge - 1));
        // Near 2 * 10^11 neighbouring floats are 16384 apart, so a place reached by adding up
        // steps of 100 would go astray. Equality needs the place to be computed from the index, as
        // PlaceOf does.
        EXPECT_EQ(RectTransform::Of(*rig.view->GetCellAtIndex(kHuge - 1)->node)->AnchoredPosition(),
                  PlaceOf(kHuge - 1, 1));
    }
    test::ListRig<GridView> rig;
    rig.view->lineCellNum = 4;
    rig.view->cellCreateInteval = 0;
    rig.Start();
    rig.view->LoadData(kHuge);
    ExpectWhole(rig, 4, "loaded");
    rig.view->ScrollToTerminal();
    // 2147483647 / 4 is 536870911, and the lines before that one hold 2147483644 items, which
    // leaves three for it.
    EXPECT_EQ(rig.view->TailLineIndex(), kHuge / 4) << "the last line holds three items";
    ASSERT_TRUE(rig.view->GetCellAtIndex(kHuge - 1));
    EXPECT_EQ(RectTransform::Of(*rig.view->GetCellAtIndex(kHuge - 1)->node)->AnchoredPosition(), PlaceOf(kHuge - 1, 4));
    EXPECT_FALSE(rig.view->GetCellAtIndex(kHuge - 4 * 6));
}

}  // namespace
