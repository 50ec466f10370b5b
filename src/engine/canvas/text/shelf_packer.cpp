#include "engine/canvas/text/shelf_packer.h"

#include <algorithm>
#include <utility>

namespace engine {

std::optional<ShelfPacker::Place> ShelfPacker::Add(int width, int height) {
    // Heights go in steps, so that pictures of nearly the same height share a shelf.
    constexpr int step = 4;
    const int shelfHeight = (height + step) / step * step;

    auto shelf = std::find_if(shelves.begin(), shelves.end(), [&](const Shelf& candidate) {
        return candidate.height == shelfHeight && candidate.nextX + width < side;
    });
    if (shelf == shelves.end()) {
        const int y = shelves.empty() ? 1 : shelves.back().y + shelves.back().height;
        if (y + shelfHeight > side || 1 + width >= side) return {};
        shelf = shelves.insert(shelves.end(), {y, shelfHeight});
    }
    return Place{std::exchange(shelf->nextX, shelf->nextX + width + 1), shelf->y};
}

}  // namespace engine
