/*
 * Collects the rectangles at which a layout has to begin and runs the controllers below them. Add
 * climbs from a marked rectangle to its outermost group, so that many marks in one group lead to
 * one entry. Flush takes the entries by depth, and LayOut treats each with two passes per axis:
 * fitters from the inside out, then all controllers from the outside in.
 */
#include "engine/canvas/layout/layout_queue.h"

#include <algorithm>

#include "engine/canvas/layout/layout_provider.h"
#include "engine/canvas/rebuild_queue.h"
#include "engine/canvas/roles.h"

namespace engine {
namespace {

struct Entry {
    // Tested again in Flush, as the rectangle may be gone by the time its turn comes.
    Ref<RectTransform> root;
    int depth = 0;
};

std::vector<Entry> waiting;
// The root whose layout is in progress, null otherwise. Add compares against it to ignore size
// changes that the layout itself causes.
const RectTransform* running = nullptr;

bool ControlsChildren(const RectTransform& rectangle) {
    for (Component* component : rectangle.Owner().Components()) {
        const auto* controller = ActiveAs<LayoutController>(component);
        if (controller && controller->ControlsChildren()) return true;
    }
    return false;
}

int DepthOf(const Transform& transform) {
    return transform.Parent() ? DepthOf(*transform.Parent()) + 1 : 0;
}

void RunControllers(const RectTransform& rectangle, int axis, bool ofChildren) {
    ForEachActive<LayoutController>(rectangle.Owner(), [&](LayoutController& controller) {
        // Selects either the controllers that size their own rectangle or those that arrange
        // children.
        if (controller.ControlsChildren() != ofChildren) return;
        if (axis == 0) {
            controller.SetLayoutHorizontal();
        } else {
            controller.SetLayoutVertical();
        }
    });
}

/// The children that are part of the same layout and have work of their own in it.
std::vector<Ref<RectTransform>> ControllingChildren(const RectTransform& rectangle) {
    std::vector<Ref<RectTransform>> found;
    // The walk ends at a rectangle that does not arrange its children, since they are not part of
    // this layout.
    if (!ControlsChildren(rectangle)) return found;
    for (Transform* child : rectangle.Children()) {
        if (FirstActive<LayoutController>(child->Owner())) found.emplace_back(RectTransform::Of(child));
    }
    return found;
}

/// A group that leaves its children their sizes must see those that their fitters give them.
void FitInnermostFirst(const RectTransform& rectangle, int axis) {
    for (const Ref<RectTransform>& child : ControllingChildren(rectangle)) {
        if (child) FitInnermostFirst(*child, axis);
        // Checked a second time because the call before it may have destroyed the child.
        if (child) RunControllers(*child, axis, false);
    }
}

void ArrangeOutermostFirst(const RectTransform& rectangle, int axis) {
    // The rectangle's own size must be settled before its group divides it among the children.
    RunControllers(rectangle, axis, false);
    RunControllers(rectangle, axis, true);
    for (const Ref<RectTransform>& child : ControllingChildren(rectangle)) {
        if (child) ArrangeOutermostFirst(*child, axis);
    }
}

void LayOut(const RectTransform& root) {
    running = &root;
    // The whole tree gets its widths first, because a height may depend on the width, as with
    // wrapped text.
    for (const int axis : {0, 1}) {
        FitInnermostFirst(root, axis);
        ArrangeOutermostFirst(root, axis);
    }
    running = nullptr;
}

}  // namespace

void LayoutQueue::Add(RectTransform& rectangle, bool unlessRunning) {
    RectTransform* root = &rectangle;
    // Stops at the first parent without an active controller of children, even if there is another
    // group further up.
    while (RectTransform* above = RectTransform::Of(root->Parent().Get())) {
        if (!ControlsChildren(*above)) break;
        root = above;
    }
    // The flag keeps a root from waiting twice. Without the second test, a layout that resizes its
    // own root would ask for itself again.
    if (root->layoutQueued || (unlessRunning && root == running)) return;
    if (!FirstActive<LayoutController>(root->Owner())) return;
    root->layoutQueued = true;
    waiting.push_back({root, DepthOf(*root)});
}

bool LayoutQueue::IsEmpty() {
    return waiting.empty();
}

void LayoutQueue::Flush() {
    // The limit ends a layout that keeps marking itself; whatever is left stays in the queue for
    // the next flush.
    for (int round = 0; round < kMaxRebuildRounds && !waiting.empty(); ++round) {
        // Emptied first, so marks made during this round go into the next one and leave the list
        // being walked untouched.
        std::vector<Entry> entries = std::exchange(waiting, {});
        // Outer layouts can resize inner ones, so they go first; equal depths keep the order of
        // their marks.
        std::stable_sort(entries.begin(), entries.end(),
                         [](const Entry& a, const Entry& b) { return a.depth < b.depth; });
        for (const Entry& entry : entries) {
            if (!entry.root) continue;
            // Cleared before the layout, so that a mark made while it runs can queue this root
            // again.
            entry.root->layoutQueued = false;
            LayOut(*entry.root);
        }
    }
}

}  // namespace engine
