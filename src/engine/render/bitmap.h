#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/shapes.h"

namespace engine {

class BitmapError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Whole pixels, from the bottom-left corner.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;

    bool IsEmpty() const { return width <= 0 || height <= 0; }
    bool operator==(const PixelRect&) const = default;
};

PixelRect Intersection(const PixelRect& a, const PixelRect& b);
/// Moves each edge to the nearest border between pixels, so that areas which touch still do.
PixelRect RoundToPixels(const Rect& area);

/// Pixels in memory; row 0 is the bottom one. It touches no engine object, so any thread may use it.
class Bitmap {
public:
    static constexpr int kMaxSide = 8192;

    Bitmap() = default;
    /// Throws BitmapError for a side that is negative or above the limit.
    Bitmap(int width, int height, Color32 fill = {0, 0, 0, 0});

    /// Reads a PNG or JPEG file. Throws BitmapError.
    static Bitmap Decode(std::string_view bytes);
    // Both throw BitmapError for an empty bitmap. JPEG drops the alpha.
    std::string EncodePng() const;
    std::string EncodeJpeg(int quality = 75) const;

    int Width() const { return width; }
    int Height() const { return height; }
    bool IsEmpty() const { return pixels.empty(); }
    PixelRect Area() const { return {0, 0, width, height}; }

    // Both throw std::out_of_range.
    Color32& At(int x, int y) { return pixels[IndexOf(x, y)]; }
    Color32 At(int x, int y) const { return pixels[IndexOf(x, y)]; }
    Color32* Data() { return pixels.data(); }
    const Color32* Data() const { return pixels.data(); }

    /// Copies `source` in with its bottom-left corner at (x, y); what falls outside is dropped.
    void Paste(const Bitmap& source, int x, int y);
    /// Transparent where the area reaches outside.
    Bitmap Cut(const PixelRect& area) const;
    Bitmap UpsideDown() const;

private:
    std::size_t IndexOf(int x, int y) const;

    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;
};

}  // namespace engine
