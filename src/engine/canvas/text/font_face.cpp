#include "engine/canvas/text/font_face.h"

#include <freetype/freetype.h>
#include <freetype/ftadvanc.h>
#include <freetype/ftoutln.h>

#include <algorithm>
#include <stdexcept>

namespace engine {
namespace {

/// How much thicker the strokes of bold text are, as a share of the size.
constexpr float kBoldWeight = 1.0f / 28;
/// A slant of twelve degrees, in 16.16 fixed point.
constexpr FT_Matrix kItalicShear{0x10000, 0x366A, 0, 0x10000};
/// No sound glyph is larger than this many times its size.
constexpr int kMaxOverhang = 4;

}  // namespace

struct FontFace::Native {
    /// Closes the face too.
    ~Native() { FT_Done_FreeType(library); }

    float ToEm(FT_Long fontUnits) const { return static_cast<float>(fontUnits) / face->units_per_EM; }

    std::string file;
    // Each face has a library of its own, so that packages can open fonts on worker threads.
    FT_Library library = nullptr;
    FT_Face face = nullptr;
};

FontFace::FontFace(std::string file) : native(std::make_unique<Native>()) {
    native->file = std::move(file);
    const auto* bytes = reinterpret_cast<const FT_Byte*>(native->file.data());
    const bool opened =
        FT_Init_FreeType(&native->library) == 0 &&
        FT_New_Memory_Face(native->library, bytes, static_cast<FT_Long>(native->file.size()), 0, &native->face) == 0;
    if (!opened || !FT_IS_SCALABLE(native->face) || native->face->units_per_EM == 0) {
        throw std::runtime_error("not a scalable font");
    }
}

FontFace::~FontFace() = default;

std::uint32_t FontFace::GlyphIndex(char32_t character) const {
    return FT_Get_Char_Index(native->face, character);
}

float FontFace::Advance(std::uint32_t glyph, FontStyle style) const {
    FT_Fixed advance = 0;
    if (FT_Get_Advance(native->face, glyph, FT_LOAD_NO_SCALE, &advance) != 0 || advance <= 0) return 0;
    return native->ToEm(advance) + (Includes(style, FontStyle::Bold) ? kBoldWeight : 0);
}

float FontFace::Ascent() const {
    return native->ToEm(native->face->ascender);
}

float FontFace::Descent() const {
    return native->ToEm(-native->face->descender);
}

GlyphBitmap FontFace::Render(std::uint32_t glyph, int pixelSize, FontStyle style) {
    const FT_Face face = native->face;
    if (FT_Set_Pixel_Sizes(face, 0, pixelSize) != 0) return {};
    // Light hinting moves outlines only vertically, which keeps them true to their unhinted advances.
    if (FT_Load_Glyph(face, glyph, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) != 0) return {};

    const FT_GlyphSlot slot = face->glyph;
    if (Includes(style, FontStyle::Bold)) {
        FT_Outline_EmboldenXY(&slot->outline, static_cast<FT_Pos>(kBoldWeight * pixelSize * 64), 0);
    }
    if (Includes(style, FontStyle::Italic)) FT_Outline_Transform(&slot->outline, &kItalicShear);

    FT_BBox box;
    FT_Outline_Get_CBox(&slot->outline, &box);
    if (std::max(box.xMax - box.xMin, box.yMax - box.yMin) / 64 > kMaxOverhang * pixelSize) return {};
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return {};

    GlyphBitmap bitmap;
    bitmap.width = static_cast<int>(slot->bitmap.width);
    bitmap.height = static_cast<int>(slot->bitmap.rows);
    bitmap.left = slot->bitmap_left;
    bitmap.bottom = slot->bitmap_top - bitmap.height;
    for (int row = bitmap.height - 1; row >= 0; --row) {
        const std::uint8_t* pixels = slot->bitmap.buffer + row * slot->bitmap.pitch;
        bitmap.coverage.insert(bitmap.coverage.end(), pixels, pixels + bitmap.width);
    }
    return bitmap;
}

}  // namespace engine
