#pragma once

#include <span>

#include "engine/render/bitmap.h"

namespace engine {

struct Atlas {
    Bitmap pixels;
    /// Where each picture lies, in the order in which they were given.
    std::vector<PixelRect> places;
};

/// Lays pictures out on a small sheet whose sides are powers of two. Each gets a rim that repeats its edge, so that
/// filtering draws nothing in from a neighbour. Throws BitmapError when they fit no sheet.
Atlas PackAtlas(std::span<const Bitmap> pictures);

}  // namespace engine
