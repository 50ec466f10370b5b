#pragma once

#include <optional>
#include <vector>

#include "engine/canvas/canvas.h"
#include "engine/canvas/drawing/canvas_batcher.h"

namespace engine {

class CanvasGroup;
class Graphic;

/// The tree below a sorting canvas, flattened into drawing order. The tree is walked again only after its structure
/// has changed; alphas, clip rectangles and placements are read in every frame, so their setters need tell nobody.
class CanvasContent {
public:
    /// One drawing of a graphic. That of a stencil mask is drawn twice: before its descendants and after them.
    struct Element {
        Ref<Graphic> graphic;
        /// The nearest one, whose ray caster it belongs to.
        const Canvas* canvas = nullptr;
        std::size_t scope = 0;
        StencilUse stencil;
    };

    explicit CanvasContent(Canvas& owner);

    void MarkStructureChanged() { stale = true; }
    const std::vector<Element>& Elements();

    /// Brings the batches up to date, and those of the sorting canvases nested in this one. Appends the canvases to
    /// `order` in hierarchy order.
    void Prepare(const RootSpace& space, const Inherited& inherited, std::vector<Ref<Canvas>>& order);
    const CanvasBatcher& Batcher() const { return batcher; }
    /// Its place in that order when it was last prepared.
    int OrderIndex() const { return orderIndex; }

private:
    /// A part of the tree that lies under one more group or mask than its outer scope.
    struct Scope {
        std::size_t outer = 0;
        Ref<CanvasGroup> group;
        Ref<RectTransform> clipper;
        Inherited state;
    };
    struct Nested {
        Ref<Canvas> canvas;
        std::size_t scope = 0;
    };
    /// A plain transform tells nobody when its children change, so they are compared instead.
    struct PlainNode {
        Ref<Transform> transform;
        std::vector<Transform*> children;
    };
    /// What the walk carries down.
    struct Context {
        const Canvas* canvas = nullptr;
        std::size_t scope = 0;
        int stencilDepth = 0;
    };

    bool IsStale() const;
    void Collect(Transform& node, Context context);
    std::size_t AddScope(Scope scope);
    void ResolveScopes(const RootSpace& space, const Inherited& inherited);

    Canvas& canvas;
    bool stale = true;
    int orderIndex = 0;
    std::vector<Element> elements;
    /// Outer ones first; the first is what the canvas inherits.
    std::vector<Scope> scopes;
    std::vector<Nested> nested;
    std::vector<PlainNode> plainNodes;
    CanvasBatcher batcher;
};

}  // namespace engine
