#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/canvas/events/handlers.h"
#include "engine/canvas/graphics/graphic.h"
#include "engine/canvas/layout/layout_element.h"
#include "support/engine/canvas_rig.h"
#include "support/engine/harness.h"
#include "ui/widgets/lists/cell_window.h"

namespace test {

/// A press on it drags the nearest view above, as the UI framework's buttons do: begin-drag at the press.
struct DragRelay : engine::Graphic,
                   engine::PointerDownHandler,
                   engine::PointerUpHandler,
                   engine::BeginDragHandler,
                   engine::DragHandler,
                   engine::EndDragHandler,
                   engine::PointerClickHandler {
    void OnBeginDrag(engine::PointerEvent&) override {}
    void OnEndDrag(engine::PointerEvent&) override {}
    void OnPointerDown(engine::PointerEvent& event) override {
        if (const auto view = View()) view->OnBeginDrag(event);
    }
    void OnDrag(engine::PointerEvent& event) override {
        if (const auto view = View()) view->OnDrag(event);
    }
    void OnPointerUp(engine::PointerEvent& event) override {
        if (const auto view = View()) view->OnEndDrag(event);
    }
    void OnPointerClick(engine::PointerEvent&) override { ++clicks; }

    engine::Found<engine::Scroller> View() const {
        const engine::Ref<engine::Transform> parent = GetTransform().Parent();
        return parent ? parent->Owner().GetComponentInParent<engine::Scroller>() : engine::Found<engine::Scroller>();
    }

    static inline int clicks = 0;
};

/// A view 200 wide and 400 high at (100, 100), with a viewport and a content that hangs from its top-left corner
/// (or, for a list anchored at its end, stands on its bottom-left), and templates under the content.
template <class View>
class WindowRig {
public:
    explicit WindowRig(bool fromBottom = false) {
        holder->Owner().SetActive(false);
        viewport->Stretch();
        const engine::Vector2 corner{0, fromBottom ? 0.0f : 1.0f};
        content->SetAnchors(corner, corner);
        content->SetPivot(corner);
        content->SetAnchoredPosition({});
        content->SetSizeDelta({200, 0});
    }

    /// A template 200 wide, `length` high, named `name`; it relays drags.
    engine::Ref<engine::RectTransform> AddTemplate(const std::string& name, float length) {
        const engine::Ref<engine::RectTransform> cell = canvas.AddRect({0, 0, 200, length}, content, name);
        cell->Owner().AddComponent<DragRelay>();
        return cell;
    }

    /// Adds the view and activates it; `setUp` sets its fields before its creation hook runs.
    template <class SetUp>
    engine::Ref<View> Start(SetUp setUp) {
        view = holder->Owner().template AddComponent<View>();
        view->content = content;
        view->SetViewport(viewport);
        setUp(*view);
        holder->Owner().SetActive(true);
        return view;
    }

    /// The box of a rectangle in the viewport's space: y up, the view from -200 to 200.
    engine::Bounds BoxOf(const engine::SceneObject& object) const {
        const auto corners = engine::RectTransform::Of(object)->WorldCorners();
        engine::Vector3 min{engine::kInfinity, engine::kInfinity, engine::kInfinity};
        engine::Vector3 max = -min;
        for (const engine::Vector3& corner : corners) {
            const engine::Vector3 local = viewport->InverseTransformPoint(corner);
            min = Min(min, local);
            max = Max(max, local);
        }
        return engine::Bounds::MinMax(min, max);
    }

    /// The screen point at the middle of the view.
    engine::Vector2 Middle() const { return {200, 300}; }

    /// Checks what a view must show whatever happened: consecutive items head to tail, each cell showing its own
    /// item and kind, laid out without gaps; `atRest` adds that the view has no gap but before the first or after
    /// the last item.
    void ExpectSound(bool atRest, int count, const std::string& when) const {
        const auto& cells = view->UsedCells();
        ASSERT_EQ(static_cast<int>(cells.size()), view->TailIndex() - view->HeadIndex()) << when;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const RecycledCell& cell = *cells[i];
            ASSERT_EQ(cell.index, view->HeadIndex() + static_cast<int>(i)) << when;
            ASSERT_TRUE(cell.node && cell.node->ActiveSelf()) << when;
            const auto shown = shows.find(cell.node.Get());
            ASSERT_NE(shown, shows.end()) << when;
            EXPECT_EQ(shown->second.first, cell.index) << when;
            EXPECT_EQ(shown->second.second, cell.type) << when;
            if (i > 0) {
                const float gap = Gap(BoxOf(*cells[i - 1]->node), BoxOf(*cell.node));
                EXPECT_NEAR(gap, 0, 0.5) << when << " between " << cell.index - 1 << " and " << cell.index;
            }
        }
        if (!atRest || cells.empty()) return;
        const engine::Bounds first = BoxOf(*cells.front()->node);
        const engine::Bounds last = BoxOf(*cells.back()->node);
        if (view->HeadIndex() > 0) {
            EXPECT_LE(Lead(first), Lead(ViewBox()) + 0.5f) << when;
        }
        if (view->TailIndex() < count) {
            EXPECT_GE(Trail(last), Trail(ViewBox()) - 0.5f) << when;
        }
    }

    engine::Bounds ViewBox() const { return BoxOf(viewport->Owner()); }

    /// Along the flow of the items: where a box begins and where it ends.
    float Lead(const engine::Bounds& box) const { return vertical ? -box.Max().y : box.Min().x; }
    float Trail(const engine::Bounds& box) const { return vertical ? -box.Min().y : box.Max().x; }
    float Gap(const engine::Bounds& before, const engine::Bounds& after) const { return Lead(after) - Trail(before); }

    /// What each cell object was last filled with.
    void Shows(const engine::Ref<engine::SceneObject>& node, int index, const std::string& kind = {}) {
        shows[node.Get()] = {index, kind};
    }

    test::CanvasRig canvas;
    engine::Ref<engine::RectTransform> holder = canvas.AddRect({100, 100, 200, 400});
    engine::Ref<engine::RectTransform> viewport = canvas.AddRect({0, 0, 200, 400}, holder, "Viewport");
    engine::Ref<engine::RectTransform> content = canvas.AddRect({0, 0, 200, 0}, viewport, "Content");
    engine::Ref<View> view;
    bool vertical = true;
    std::map<const engine::SceneObject*, std::pair<int, std::string>> shows;
};

}  // namespace test
