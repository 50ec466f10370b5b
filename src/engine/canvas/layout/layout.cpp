/*
 * Combines the wishes of an object's active providers into one set of sizes, and passes marks for
 * a new layout to the queue. Minimum, preferred and flexible size are chosen separately, so each
 * may come from a different provider.
 */
#include "engine/canvas/layout/layout.h"

#include "engine/canvas/layout/layout_provider.h"
#include "engine/canvas/layout/layout_queue.h"
#include "engine/canvas/roles.h"

namespace engine::Layout {
namespace {

/// Picks one size from the wishes of an object's providers.
class BestWish {
public:
    void Offer(float size, int priority) {
        const bool isWish = size >= 0;
        // After 50 at priority 0, an offer of 30 at priority 1 wins, and a later 20 at priority 1
        // is ignored.
        if (!isWish || priority < bestPriority || (priority == bestPriority && size < best)) return;
        best = size;
        bestPriority = priority;
    }

    float Size() const { return best; }

private:
    float best = 0;
    // The lowest int lets the first wish in, whatever its priority.
    int bestPriority = std::numeric_limits<int>::min();
};

}  // namespace

LayoutSizes Measure(const RectTransform& rectangle, int axis) {
    BestWish min;
    BestWish preferred;
    BestWish flexible;
    ForEachActive<LayoutProvider>(rectangle.Owner(), [&](LayoutProvider& provider) {
        const int priority = provider.LayoutPriority();
        if (axis == 0) {
            // Must come before the sizes are read, since a provider such as LayoutGroup computes
            // them here.
            provider.CalculateLayoutInputHorizontal();
        } else {
            provider.CalculateLayoutInputVertical();
        }
        min.Offer(axis == 0 ? provider.MinWidth() : provider.MinHeight(), priority);
        preferred.Offer(axis == 0 ? provider.PreferredWidth() : provider.PreferredHeight(), priority);
        flexible.Offer(axis == 0 ? provider.FlexibleWidth() : provider.FlexibleHeight(), priority);
    });
    // A minimum of 80 beside a preferred size of 50 gives a preferred size of 80.
    return {min.Size(), std::max(min.Size(), preferred.Size()), flexible.Size()};
}

void MarkForRebuild(RectTransform& rectangle) {
    LayoutQueue::Add(rectangle, false);
}

void MarkResized(RectTransform& rectangle) {
    LayoutQueue::Add(rectangle, true);
}

}  // namespace engine::Layout
