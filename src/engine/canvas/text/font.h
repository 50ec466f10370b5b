#pragma once

#include <unordered_map>

#include "engine/canvas/text/font_face.h"
#include "engine/canvas/text/shelf_packer.h"
#include "engine/core/asset.h"
#include "engine/core/event.h"
#include "engine/math/shapes.h"

namespace engine {

class Texture;
class Texture2D;

struct Glyph {
    /// In pixels from the pen on the baseline; empty for one that shows nothing.
    Rect box;
    /// Its place in the atlas.
    Rect texels;
};

/// An outline font, from a ".ttf", ".ttc" or ".otf" file, with the atlas that its glyphs are drawn into as they are
/// needed. The atlas is white with the glyphs in its alpha; texel (0, 0) is transparent, and "_" is solid.
///
/// A full atlas doubles, and at its largest is emptied, at most once a frame; glyphs that find no room even then stay
/// blank. Either change spoils the texture coordinates given so far.
class Font final : public Asset {
public:
    static constexpr int kMaxAtlasSide = 2048;
    /// Larger glyphs are stretched from this size, so that a few cannot fill the atlas.
    static constexpr int kMaxPixelSize = 128;

    /// Throws std::runtime_error unless `file` holds a scalable font.
    explicit Font(std::string file);

    const FontFace& Face() const { return face; }
    bool HasCharacter(char32_t character) const { return face.GlyphIndex(character) != 0; }

    /// `size` is in pixels. A character that the font lacks gets its mark for that.
    Glyph GetGlyph(char32_t character, float size, FontStyle style);

    /// The same texture for all its life.
    Ref<Texture> GetTexture() const;
    int AtlasSide() const { return packer.Side(); }
    /// Rises whenever the atlas grows or is emptied.
    int AtlasVersion() const { return atlasVersion; }
    /// Fires then, for any font.
    static Event<Font&>& OnAtlasChanged();

private:
    /// None when the atlas has no room.
    std::optional<Glyph> AddToAtlas(const GlyphBitmap& bitmap);
    bool MakeRoom();

    FontFace face;
    ShelfPacker packer;
    Ref<Texture2D> texture;
    std::unordered_map<std::uint64_t, Glyph> glyphs;
    int atlasVersion = 0;
    std::int64_t emptiedInFrame = -1;
};

}  // namespace engine
