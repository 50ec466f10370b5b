#include <functional>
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
    Then then = Then::Reload;
};

/// The new template's name, which its clones start with.
constexpr std::string_view kNewCell = "New cell";

/// Once the template has been replaced, every object under the content is the new template or a clone of it.
void ExpectOnlyTheNewTemplate(const RectTransform& content, const std::string& when) {
    for (const Transform* child : content.Children()) {
        EXPECT_TRUE(child->Name().starts_with(kNewCell))
            << when << ": an object of the old template, " << child->Name();
    }
}

template <class View>
View& As(CellList& view) {
    return static_cast<View&>(view);
}

/// Every cell object that is shown under the content belongs to a live cell, which shows its own item at its own
/// place; every item in the view has one.
template <class View>
void ExpectWhole(const test::ListRig<View>& rig, int lineCells, const std::string& when) {
    const View& view = *rig.view;
    std::set<const SceneObject*> live;
    for (int index = 0; index < view.GetCellsCount(); ++index) {
        const auto cell = view.GetCellAtIndex(index);
        const int line = index / lineCells;
        const bool inView =
            static_cast<float>(line) * 100 < rig.Offset() + 400 && static_cast<float>(line + 1) * 100 > rig.Offset();
        if (!cell) {
            EXPECT_FALSE(inView) << when << ": no cell for item " << index;
            continue;
        }
        ASSERT_TRUE(cell->node) << when;
        EXPECT_EQ(cell->index, index) << when;
        EXPECT_TRUE(cell->node->ActiveSelf()) << when << ": item " << index << " hidden";
        EXPECT_EQ(rig.shows.at(cell->node.Get()), index) << when;
        EXPECT_EQ(RectTransform::Of(*cell->node)->AnchoredPosition(), view.GetCellPositionAtIndex(index)) << when;
        live.insert(cell->node.Get());
    }
    for (const Transform* child : rig.content->Children()) {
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
        if constexpr (requires { rig.view->lineCellNum; }) rig.view->lineCellNum = lineCells;
        rig.view->cellCreateInteval = 0;
        rig.Start();
        bool armed = false;
        int reloads = 0;
        rig.view->onCellUIRefresh = [&](int index, Ref<SceneObject> obj, bool) { rig.shows[obj.Get()] = index; };
        rig.view->onCellInvalid = [&](int index, Ref<SceneObject> obj) {
            EXPECT_GE(index, 0) << "an invalid event for a cell that shows nothing";
            if (obj) {
                EXPECT_EQ(rig.shows[obj.Get()], index);
                rig.shows[obj.Get()] = -1;
            }
            if (std::exchange(armed, false)) {
                ++reloads;
                if (row.then != Then::Reload) {
                    const Ref<SceneObject> fresh = rig.MakeTemplate();
                    fresh->SetName(std::string(kNewCell));
                    rig.view->SetNodeTemplate(fresh);
                }
                if (row.then != Then::NewTemplateLoadAfter) rig.view->LoadData(60, 30);
            }
        };
        row.setUp(*rig.view);
        ExpectWhole(rig, lineCells, "set up");
        armed = true;
        row.letGo(*rig.view);
        if (row.then == Then::NewTemplateLoadAfter) rig.view->LoadData(60, 30);
        EXPECT_EQ(reloads, 1);
        EXPECT_EQ(rig.view->GetCellsCount(), 60);
        ExpectWhole(rig, lineCells, "reloaded");
        if (row.then != Then::Reload) ExpectOnlyTheNewTemplate(*rig.content, "reloaded");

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
    const auto atTheEnd = [](CellList& view) {
        As<ListView>(view).LoadData(40);
        As<ListView>(view).ScrollToTerminal();
    };
    const auto remove = [](int index) { return [index](CellList& view) { As<ListView>(view).RemoveData(index); }; };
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
    const auto removeLast = [](CellList& view) { As<GridView>(view).RemoveData(39); };
    ReloadFromTheInvalidHandler<GridView>(
        4, {
               {"scroll", load, scroll},
               {"remove at the end", atTheEnd, removeLast},
               {"new template, scroll", load, scroll, Then::NewTemplateAndReload},
               {"new template, load after a scroll", load, scroll, Then::NewTemplateLoadAfter},
           });
}

}  // namespace
