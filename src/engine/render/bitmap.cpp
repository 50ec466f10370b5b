/*
 * Keeps pixels of four channels and decodes, encodes, cuts and pastes them. Row 0 is the bottom
 * row, while image files begin at the top, so decoding and both encoders turn the rows over. Sizes
 * are checked before memory is reserved for them, and copies between bitmaps are clipped to where
 * both have pixels.
 */
#include "engine/render/bitmap.h"

#include <fmt/core.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace engine {
namespace {

void CheckSize(int width, int height) {
    if (width < 0 || height < 0 || width > Bitmap::kMaxSide || height > Bitmap::kMaxSide) {
        throw BitmapError(fmt::format("an image cannot be {} by {} pixels", width, height));
    }
}

void AppendTo(void* file, void* bytes, int count) {
    static_cast<std::string*>(file)->append(static_cast<const char*>(bytes), count);
}

}  // namespace

PixelRect Intersection(const PixelRect& a, const PixelRect& b) {
    // Spans 0 to 10 and 6 to 20 give 10 - 6 = 4; 0 to 5 and 8 to 12 give 5 - 8, raised to 0. The
    // ends are 64-bit, as start plus width may exceed an int.
    const auto overlap = [](int start, std::int64_t firstEnd, std::int64_t secondEnd) {
        return static_cast<int>(std::max<std::int64_t>(0, std::min(firstEnd, secondEnd) - start));
    };
    const int x = std::max(a.x, b.x);
    const int y = std::max(a.y, b.y);
    return {x, y, overlap(x, std::int64_t{a.x} + a.width, std::int64_t{b.x} + b.width),
            overlap(y, std::int64_t{a.y} + a.height, std::int64_t{b.y} + b.height)};
}

PixelRect RoundToPixels(const Rect& area) {
    // Edges are rounded rather than sizes, so that neighbours still meet: x 0.4 with width 1.2
    // becomes 0 to 2, and an area from 1.6 on starts at 2. The clamp keeps the differences within
    // an int.
    const auto edge = [](float at) { return Clamp(RoundToInt(at), -2 * Bitmap::kMaxSide, 2 * Bitmap::kMaxSide); };
    return {edge(area.x), edge(area.y), edge(area.XMax()) - edge(area.x), edge(area.YMax()) - edge(area.y)};
}

Bitmap::Bitmap(int width, int height, Color32 fill) : width(width), height(height) {
    CheckSize(width, height);
    pixels.assign(static_cast<std::size_t>(width) * height, fill);
}

Bitmap Bitmap::Decode(std::string_view bytes) {
    // The library knows further formats, whose readers have no business with downloaded files.
    if (!bytes.starts_with("\x89PNG") && !bytes.starts_with("\xFF\xD8")) throw BitmapError("not a PNG or JPEG image");

    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int size = ToInt(static_cast<double>(bytes.size()));
    int width = 0, height = 0, channels = 0;
    // Reads the header only, so an oversized image is refused before the library unpacks it. If
    // even that fails, the load below gives the reason.
    if (stbi_info_from_memory(data, size, &width, &height, &channels)) CheckSize(width, height);

    const std::unique_ptr<stbi_uc, void (*)(void*)> decoded(
        stbi_load_from_memory(data, size, &width, &height, &channels, STBI_rgb_alpha), stbi_image_free);
    if (!decoded) {
        const char* reason = stbi_failure_reason();
        throw BitmapError(fmt::format("damaged image: {}", reason ? reason : "no reason known"));
    }

    Bitmap bitmap(width, height);
    const std::size_t rowBytes = sizeof(Color32) * width;
    for (int y = 0; y < height; ++y) {
        // With height 3, row 0 comes from the file's row 2.
        std::memcpy(&bitmap.At(0, y), decoded.get() + rowBytes * (height - 1 - y), rowBytes);
    }
    return bitmap;
}

std::string Bitmap::EncodePng() const {
    std::string file;
    // The turned copy lives until the whole condition is evaluated, so its data stays valid for
    // the writer.
    if (IsEmpty() || !stbi_write_png_to_func(AppendTo, &file, width, height, 4, UpsideDown().Data(), 4 * width)) {
        throw BitmapError("cannot encode the image");
    }
    return file;
}

std::string Bitmap::EncodeJpeg(int quality) const {
    std::string file;
    if (IsEmpty() || !stbi_write_jpg_to_func(AppendTo, &file, width, height, 4, UpsideDown().Data(), quality)) {
        throw BitmapError("cannot encode the image");
    }
    return file;
}

void Bitmap::Paste(const Bitmap& source, int x, int y) {
    const PixelRect area = Intersection(Area(), {x, y, source.width, source.height});
    if (area.IsEmpty()) return;
    for (int row = area.y; row < area.y + area.height; ++row) {
        // Pasting at x = -2 starts at column 2 of the source: 0 - (-2).
        std::copy_n(source.Data() + source.IndexOf(area.x - x, row - y), area.width, &At(area.x, row));
    }
}

Bitmap Bitmap::Cut(const PixelRect& area) const {
    Bitmap part(area.width, area.height);
    // Shifting by the negated corner brings the area's corner to (0, 0); what lies outside this
    // bitmap keeps the fill of a new one.
    if (!Intersection(Area(), area).IsEmpty()) part.Paste(*this, -area.x, -area.y);
    return part;
}

Bitmap Bitmap::UpsideDown() const {
    Bitmap turned(width, height);
    for (int y = 0; y < height; ++y) std::copy_n(Data() + y * width, width, turned.Data() + (height - 1 - y) * width);
    return turned;
}

std::size_t Bitmap::IndexOf(int x, int y) const {
    // Without this, x = width would give the first pixel of the next row.
    if (x < 0 || y < 0 || x >= width || y >= height) throw std::out_of_range("no such pixel");
    return static_cast<std::size_t>(y) * width + x;
}

}  // namespace engine
