/*
 * Builds the scene that the list and grid tests share, and records through the view's own events
 * which item each cell object shows. The constructor assembles everything under an inactive
 * holder; a test may then adjust the view's fields, and Start activates the holder and installs
 * the recording handlers.
 */
#pragma once

#include <gtest/gtest.h>

#include <map>

#include "engine/canvas/controls/scroll_view.h"
#include "engine/canvas/graphics/graphic.h"
#include "support/engine/canvas_rig.h"
#include "support/engine/harness.h"
#include "ui/widgets/lists/cell_list.h"

namespace test {

/// A scroll view 400 wide and `viewHeight` high at (100, 100), with a viewport, a content and a template 100 square
/// that a list or grid of type `View` uses.
template <class View>
class ListRig {
public:
    explicit ListRig(float viewHeight = 400)
        : holder(canvas.AddRect({100, 100, 400, viewHeight}, {}, "List")),
          viewport(canvas.AddRect({0, 0, 400, viewHeight}, holder, "Viewport")),
          content(canvas.AddRect({0, 0, 400, 0}, viewport, "Content")) {
        // Held inactive while it is put together, so that the view does not start before its
        // content, cell size and template are set.
        holder->Owner().SetActive(false);
        holder->Owner().AddComponent<engine::Graphic>();
        scroll = holder->Owner().AddComponent<engine::ScrollView>();
        viewport->Stretch();
        content->SetAnchors({0, 1}, {0, 1});
        content->SetPivot({0, 1});
        content->SetAnchoredPosition({});
        scroll->content = content;
        scroll->SetViewport(viewport);
        view = holder->Owner().AddComponent<View>();
        view->direction = ScrollDirection::VERTICAL;
        view->cellSize = {100, 100};
        view->nodeTemplate = MakeTemplate();
    }

    engine::Ref<engine::SceneObject> MakeTemplate() const {
        const engine::Ref<engine::RectTransform> cell = canvas.AddRect({0, 0, 100, 100}, content, "Cell");
        cell->Owner().AddComponent<engine::Graphic>();
        return &cell->Owner();
    }

    void Start() {
        holder->Owner().SetActive(true);
        Listen();
    }

    void Listen() {
        // The handlers keep this rig's address, so the rig must stay in place for as long as the
        // view may call them.
        view->onCellUIRefresh = [this](int index, engine::Ref<engine::SceneObject> obj, bool isCreate) {
            shows[obj.Get()] = index;
            creates += isCreate ? 1 : 0;
        };
        view->onCellInvalid = [this](int index, engine::Ref<engine::SceneObject> obj) {
            if (!obj) return;
            // An invalid event has to name the item that the object showed last; -1 then marks it
            // as showing none.
            EXPECT_EQ(shows[obj.Get()], index);
            shows[obj.Get()] = -1;
        };
    }

    float Offset() const { return view->GetContentOffset(); }

    // Members are initialised in the order of declaration, and the three rectangles are made from
    // the canvas and from one another, so this order must stay.
    CanvasRig canvas;
    engine::Ref<engine::RectTransform> holder;
    engine::Ref<engine::RectTransform> viewport;
    engine::Ref<engine::RectTransform> content;
    engine::Ref<engine::ScrollView> scroll;
    engine::Ref<View> view;
    std::map<const engine::SceneObject*, int> shows;
    int creates = 0;
};

}  // namespace test
