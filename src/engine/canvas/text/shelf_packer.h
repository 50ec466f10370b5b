#pragma once

#include <optional>
#include <vector>

namespace engine {

/// Finds room for small pictures in a square, in rows of like height. A free texel stays on every side of each, so that
/// filtering never blends two of them; the first row and column stay free with it.
class ShelfPacker {
public:
    struct Place {
        int x = 0;
        int y = 0;
    };

    explicit ShelfPacker(int side) : side(side) {}

    int Side() const { return side; }
    /// Doubles the side; what is placed keeps its place.
    void Grow() { side *= 2; }
    void Clear() { shelves.clear(); }

    /// None when there is no room.
    std::optional<Place> Add(int width, int height);

private:
    struct Shelf {
        int y = 0;
        int height = 0;
        int nextX = 1;
    };

    int side;
    std::vector<Shelf> shelves;
};

}  // namespace engine
