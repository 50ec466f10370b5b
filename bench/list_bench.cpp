// One frame of each recycling view while it scrolls. The figures for 100 and for 100,000 items should be alike: a
// frame's cost depends on the cells in view, not on the data.

#include <benchmark/benchmark.h>

#include "engine/canvas/canvas.h"
#include "engine/canvas/controls/scroll_view.h"
#include "engine/canvas/graphics/graphic.h"
#include "engine/canvas/layout/content_size_fitter.h"
#include "engine/canvas/layout/layout_element.h"
#include "engine/core/frame.h"
#include "engine/core/time.h"
#include "engine/device/screen.h"
#include "engine/render/camera.h"
#include "ui/widgets/lists/grid_view.h"
#include "ui/widgets/lists/list_view.h"
#include "ui/widgets/lists/super_list_view.h"
#include "ui/widgets/lists/table_view.h"

namespace {

using namespace engine;

constexpr float kView = 400;
constexpr float kCell = 100;
/// The content runs to and fro over this much, which even the shortest list has.
constexpr float kSweep = 5000;
// 37 shares no factor with the cell size of 100, so the content keeps stopping at new places
// within a cell. A new line of cells comes into view about every 2.7 frames.
constexpr float kStride = 37;

/// A display of 800 by 600, and a camera and a canvas with a view 400 square on it, whose object starts inactive.
class Screenful {
public:
    // The members are set up before this body runs, so display holds the old size by the time the
    // size changes here. Canvas, view, viewport and content all hang under root, so the destructor
    // needs to destroy only that.
    Screenful() {
        Screen::SetDisplaySize(800, 600);
        const Ref<Camera> camera = root->AddComponent<Camera>();
        camera->orthographic = true;
        const Ref<Canvas> canvas = SceneObject::Create("Canvas")->AddComponent<Canvas>();
        canvas->GetTransform().SetParent(&root->GetTransform());
        canvas->SetWorldCamera(camera);
        canvas->SetRenderMode(Canvas::RenderMode::ScreenSpaceCamera);
        view = Rect(canvas, {200, 100, kView, kView}, "View");
        // Stays inactive until a benchmark has added its list and set the list's fields.
        view->Owner().SetActive(false);
        viewport = Rect(view, {0, 0, kView, kView}, "Viewport");
        viewport->Stretch();
        content = Rect(viewport, {0, 0, kView, 0}, "Content");
        // Anchors and pivot share the corner {0, 1}, so the anchored position is the distance
        // between that corner of the content and the same corner of the viewport, whatever height
        // the content has.
        content->SetAnchors({0, 1}, {0, 1});
        content->SetPivot({0, 1});
    }

    ~Screenful() {
        Destroy(root);
        // Gives the destroyed objects a frame to go in before the display takes its old size back.
        Frame::Step(Time::kFixedDelta);
        Screen::SetDisplaySize(display.width, display.height);
    }

    // Inside the class this name hides engine::Rect, so the parameter type is written in full.
    // With both anchors at zero the offsets count from one corner of the parent: the view reaches
    // from 200, 100 to 600, 500, the middle of the display.
    static Ref<RectTransform> Rect(const Ref<Component>& parent, const engine::Rect& area, std::string name) {
        const Ref<RectTransform> rect = SceneObject::Create(std::move(name))->AddComponent<RectTransform>();
        rect->SetParent(&parent->GetTransform(), Keep::Local);
        rect->SetAnchors(Vector2::zero, Vector2::zero);
        rect->SetOffsets(area.Min(), area.Max());
        return rect;
    }

    /// A cell template under the content: a graphic with its size as its layout.
    Ref<SceneObject> AddTemplate(std::string name) const {
        const Ref<RectTransform> cell = Rect(content, {0, 0, kCell, kCell}, std::move(name));
        cell->Owner().AddComponent<Graphic>();
        const Ref<LayoutElement> element = cell->Owner().AddComponent<LayoutElement>();
        element->SetPreferredWidth(kCell);
        element->SetPreferredHeight(kCell);
        return &cell->Owner();
    }

    // These frames pass between loading and measuring, which keeps the first fill out of the
    // figures.
    void Settle() const {
        for (int i = 0; i < 3; ++i) Frame::Step(Time::kFixedDelta);
    }

    /// What the display measured before, which it measures again after.
    const ScreenSize display = Screen::DisplaySize();
    Ref<SceneObject> root = SceneObject::Create("UI");
    Ref<RectTransform> view;
    Ref<RectTransform> viewport;
    Ref<RectTransform> content;
};

/// Moves the content down by a stride each frame, and back up at the end of the sweep.
template <class Move>
void MeasureScrolling(benchmark::State& state, Move move) {
    float offset = 0;
    float direction = 1;
    for (auto _ : state) {
        // The direction changes only where the next step would leave the range from 0 to 5000.
        // From 0 the offset climbs by 37 to 4995, where 5032 would be too far, and then falls back
        // to exactly 0, where it turns again.
        if (offset + kStride > kSweep || offset - kStride < 0) direction = offset < kStride ? 1.0f : -1.0f;
        offset += direction * kStride;
        // A benchmark uses either the absolute offset, to place the content itself, or the signed
        // step, to turn the wheel.
        move(offset, direction * kStride);
        Frame::Step(Time::kFixedDelta);
    }
}

template <class View>
void ScrollCellList(benchmark::State& state, int lineCellNum) {
    const Screenful screen;
    const Ref<ScrollView> scroll = screen.view->Owner().AddComponent<ScrollView>();
    scroll->content = screen.content;
    scroll->SetViewport(screen.viewport);
    scroll->inertia = false;
    const Ref<View> view = screen.view->Owner().AddComponent<View>();
    view->direction = ScrollDirection::VERTICAL;
    view->cellSize = {kCell, kCell};
    view->cellCreateInteval = 0;
    view->nodeTemplate = screen.AddTemplate("Cell");
    // The requires test leaves this assignment out at compile time for a view type without the
    // field.
    if constexpr (requires { view->lineCellNum; }) view->lineCellNum = lineCellNum;
    screen.view->Owner().SetActive(true);
    int refreshes = 0;
    view->onCellUIRefresh = [&refreshes](int, Ref<SceneObject>, bool) { ++refreshes; };
    // The argument counts lines, not cells: 100 loads 100 cells at one per line and 400 at four
    // per line, so both contents have 100 lines.
    view->LoadData(ToInt(state.range(0)) * lineCellNum);
    screen.Settle();
    // Drops the refreshes of the first fill, so the counter becomes the average per measured
    // frame.
    refreshes = 0;
    MeasureScrolling(state, [&](float offset, float) { screen.content->SetAnchoredPosition({0, offset}); });
    state.counters["refreshes"] = benchmark::Counter(refreshes, benchmark::Counter::kAvgIterations);
}

/// A wheel step of one stride moves the content of the views that scroll themselves.
void Wheel(Scroller& view, float stride) {
    PointerEvent event;
    event.scrollDelta = {0, -stride};
    view.OnScroll(event);
}

void ListScroll(benchmark::State& state) {
    ScrollCellList<ListView>(state, 1);
}
void GridScroll(benchmark::State& state) {
    ScrollCellList<GridView>(state, 4);
}

void TableScroll(benchmark::State& state) {
    const Screenful screen;
    // The table is handed no reference to the template, which is only placed under the content
    // before the table is activated.
    screen.AddTemplate("Cell");
    const Ref<TableView> table = screen.view->Owner().AddComponent<TableView>();
    table->is_vertical = true;
    table->content = screen.content;
    table->SetViewport(screen.viewport);
    table->inertia = false;
    screen.view->Owner().SetActive(true);
    table->onCellUIRefresh = [](int, Ref<SceneObject>) { return kCell; };
    table->LoadData(ToInt(state.range(0)), 0);
    screen.Settle();
    MeasureScrolling(state, [&](float, float stride) { Wheel(*table, stride); });
}

void SuperListScroll(benchmark::State& state) {
    const Screenful screen;
    screen.AddTemplate("Small");
    screen.AddTemplate("Large");
    screen.content->Owner().AddComponent<ContentSizeFitter>()->SetVerticalFit(
        ContentSizeFitter::FitMode::PreferredSize);
    const Ref<SuperListViewVertical> list = screen.view->Owner().AddComponent<SuperListViewVertical>();
    list->content = screen.content;
    list->SetViewport(screen.viewport);
    list->inertia = false;
    screen.view->Owner().SetActive(true);
    // Even indexes take Large and odd ones Small, so neighbours use different templates. Both are
    // 100 square, so only the template alternates, not the height.
    list->Init(
        nullptr, [](int index) { return index % 2 ? std::string("Small") : std::string("Large"); }, nullptr);
    list->LoadData(ToInt(state.range(0)), 0);
    screen.Settle();
    MeasureScrolling(state, [&](float, float stride) { Wheel(*list, stride); });
}

}  // namespace

BENCHMARK(ListScroll)->Name("List/Scroll")->Arg(100)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(GridScroll)->Name("Grid/Scroll")->Arg(100)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(TableScroll)->Name("Table/Scroll")->Arg(100)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(SuperListScroll)->Name("SuperList/Scroll")->Arg(100)->Arg(100000)->Unit(benchmark::kMicrosecond);
