/*
 * Flattens the tree below a sorting canvas into drawing order and feeds the result to the batcher.
 * Collect walks the tree only when IsStale says so, and ties elements and nested canvases to
 * entries of `scopes` by index. ResolveScopes then fills those entries with the current alphas and
 * clips on each Prepare. That order matters: batching and the nested canvases both read the states
 * resolved just before.
 */
#include "engine/canvas/drawing/canvas_content.h"

#include <algorithm>

#include "engine/canvas/canvas_group.h"
#include "engine/canvas/graphics/graphic.h"
#include "engine/canvas/graphics/mask.h"
#include "engine/canvas/roles.h"

namespace engine {
namespace {

/// All that eight bits can count.
constexpr int kMaxStencilDepth = 255;

// Raising the upper corner to at least `min` keeps disjoint rectangles from turning inside out: x
// ranges 0 to 10 and 20 to 30 give 20 to 20, which is empty.
Rect Intersection(const Rect& a, const Rect& b) {
    const Vector2 min = Max(a.Min(), b.Min());
    return Rect::MinMax(min, Max(min, Min(a.Max(), b.Max())));
}

}  // namespace

CanvasContent::CanvasContent(Canvas& owner) : canvas(owner) {}

const std::vector<CanvasContent::Element>& CanvasContent::Elements() {
    if (!IsStale()) return elements;
    // Cleared before the walk, so that a change reported during it still causes another.
    stale = false;
    elements.clear();
    scopes.assign(1, Scope{});
    nested.clear();
    plainNodes.clear();
    Collect(canvas.GetTransform(), {&canvas});
    return elements;
}

void CanvasContent::Prepare(const RootSpace& space, const Inherited& inherited, std::vector<Ref<Canvas>>& order) {
    orderIndex = static_cast<int>(order.size());
    order.emplace_back(&canvas);

    Elements();
    ResolveScopes(space, inherited);
    batcher.Begin(space);
    for (const Element& element : elements) {
        if (element.graphic) batcher.Add(*element.graphic, scopes[element.scope].state, element.stencil);
    }
    batcher.End();

    for (const Nested& inner : nested) {
        if (inner.canvas) inner.canvas->Content().Prepare(space, scopes[inner.scope].state, order);
    }
}

bool CanvasContent::IsStale() const {
    return stale || std::any_of(plainNodes.begin(), plainNodes.end(), [](const PlainNode& node) {
               return !node.transform || node.transform->Children() != node.children;
           });
}

void CanvasContent::Collect(Transform& node, Context context) {
    const SceneObject& object = node.Owner();
    if (!object.ActiveInHierarchy()) return;

    if (const Ref<Canvas> inner = Canvas::On(object); inner && inner != &canvas) {
        if (!inner->Enabled()) return;
        // Its elements belong to its own content, so the walk stops here; the scope is kept to
        // hand down alpha and clip.
        if (inner->OverrideSorting()) return nested.push_back({inner, context.scope});
        context.canvas = inner.Get();
    }
    if (!RectTransform::Of(&node)) plainNodes.push_back({&node, node.Children()});
    if (auto* group = FirstActive<CanvasGroup>(object)) context.scope = AddScope({context.scope, group});

    Graphic* graphic = FirstActive<Graphic>(object);
    // A mask needs a graphic to shape it. Below 255 nested masks a further one gets no stencil
    // step, as the depth would no longer fit.
    const Mask* stencilMask = graphic && context.stencilDepth < kMaxStencilDepth ? FirstActive<Mask>(object) : nullptr;
    Element element{graphic, context.canvas, context.scope, {StencilUse::Step::Test, context.stencilDepth}};
    if (stencilMask) {
        element.stencil.step = stencilMask->ShowMaskGraphic() ? StencilUse::Step::Push : StencilUse::Step::PushUnseen;
        ++context.stencilDepth;
    }
    if (graphic) elements.push_back(element);

    // Added after the element was stored, so the rectangle clips the descendants but not the
    // mask's own graphic, whereas a group's scope covers both.
    if (const auto* mask = FirstActive<MaskBase>(object)) {
        context.scope = AddScope({context.scope, nullptr, &mask->Rectangle()});
    }
    for (Transform* child : node.Children()) Collect(*child, context);

    if (stencilMask) {
        // Uses the raised depth: a mask at depth 0 pushes at 0, its children test for 1, and the
        // pop matches 1 to restore 0.
        element.stencil = {StencilUse::Step::Pop, context.stencilDepth};
        elements.push_back(element);
    }
}

std::size_t CanvasContent::AddScope(Scope scope) {
    scopes.push_back(std::move(scope));
    return scopes.size() - 1;
}

void CanvasContent::ResolveScopes(const RootSpace& space, const Inherited& inherited) {
    scopes.front().state = inherited;
    // An outer scope has the lower index, so one forward pass finds it resolved. Nested groups of
    // alpha 0.5 each give 0.25.
    for (Scope& scope : std::span(scopes).subspan(1)) {
        scope.state = scopes[scope.outer].state;
        if (scope.group) scope.state.alpha *= Clamp01(scope.group->Alpha());
        if (!scope.clipper) continue;
        const Rect& local = scope.clipper->LocalRect();
        // A rectangle with a negative size is flattened to zero size instead.
        const Vector2 max = Max(local.Min(), local.Max());
        const Rect own = space.Enclose(*scope.clipper, Bounds::MinMax(ToVector3(local.Min()), ToVector3(max)));
        scope.state.clip = scope.state.clip ? Intersection(*scope.state.clip, own) : own;
    }
}

}  // namespace engine
