/*
 * Draws glyphs on demand into one shared texture and remembers where each went. GetGlyph looks in
 * the cache first; on a miss it renders the outline, and AddToAtlas packs and pastes the bitmap,
 * calling MakeRoom for as long as the packer finds no place. MakeRoom grows or empties the atlas,
 * then raises the version and fires the event, all within the GetGlyph call that needed the space.
 */
#include "engine/canvas/text/font.h"

#include <algorithm>

#include "engine/core/class_info.h"
#include "engine/core/time.h"
#include "engine/packages/asset_kind.h"
#include "engine/packages/importer.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

constexpr int kFirstAtlasSide = 256;
/// White also where it is transparent, so that filtering does not darken the edges of glyphs.
constexpr Color32 kBlank{255, 255, 255, 0};

Bitmap ToPixels(const GlyphBitmap& glyph) {
    Bitmap pixels(glyph.width, glyph.height, kBlank);
    for (std::size_t index = 0; index < glyph.coverage.size(); ++index) pixels.Data()[index].a = glyph.coverage[index];
    return pixels;
}

Rect RectOf(int x, int y, int width, int height) {
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(width), static_cast<float>(height)};
}

Ref<Object> LoadFont(AssetLoad& load) {
    return MakeAsset<Font>(load.stored.bytes);
}

const AssetKind fontKind{"font", &LoadFont};
const Importer fontImporters[] = {{".ttf", "font"}, {".ttc", "font"}, {".otf", "font"}};

}  // namespace

MIREL_REGISTER(Font);

Font::Font(std::string file)
    : face(std::move(file)),
      packer(kFirstAtlasSide),
      texture(MakeAsset<Texture2D>(Bitmap(kFirstAtlasSide, kFirstAtlasSide, kBlank))) {}

Ref<Texture> Font::GetTexture() const {
    return texture;
}

Event<Font&>& Font::OnAtlasChanged() {
    // Never deleted, so it stays usable while other static objects are destroyed at exit.
    static auto& event = *new Event<Font&>;
    return event;
}

Glyph Font::GetGlyph(char32_t character, float size, FontStyle style) {
    const int pixelSize = Clamp(RoundToInt(size), 1, kMaxPixelSize);
    const std::uint32_t index = face.GlyphIndex(character);
    // Glyph index in the upper half, then the pixel size above two bits of style. Glyph 5 at 20
    // pixels in bold has 20 * 4 + 1 = 81 in its lower half.
    const std::uint64_t key = std::uint64_t{index} << 32 | pixelSize << 2 | (static_cast<int>(style) & 3);

    auto known = glyphs.find(key);
    if (known == glyphs.end()) {
        GlyphBitmap bitmap = face.Render(index, pixelSize, style);
        if (character == U'_') std::fill(bitmap.coverage.begin(), bitmap.coverage.end(), 255);
        const std::optional<Glyph> added = AddToAtlas(bitmap);
        // A failure is not cached, so the glyph is tried again at the next request. A blank glyph
        // counts as added and is cached.
        if (!added) return {};
        known = glyphs.emplace(key, *added).first;
    }

    // A copy, so the cached box keeps its rendered size. At size 192 the box grows by 192 / 128 =
    // 1.5 while the texels stay the same.
    Glyph glyph = known->second;
    if (const float stretch = size / kMaxPixelSize; stretch > 1) {
        glyph.box = Rect::MinMax(glyph.box.Min() * stretch, glyph.box.Max() * stretch);
    }
    return glyph;
}

std::optional<Glyph> Font::AddToAtlas(const GlyphBitmap& bitmap) {
    if (bitmap.coverage.empty()) return Glyph{};

    std::optional<ShelfPacker::Place> place = packer.Add(bitmap.width, bitmap.height);
    // Ends because the side can only double up to its limit, and after one emptying MakeRoom
    // refuses for the rest of the frame.
    while (!place) {
        if (!MakeRoom()) return {};
        place = packer.Add(bitmap.width, bitmap.height);
    }
    texture->Paste(ToPixels(bitmap), place->x, place->y);
    return Glyph{RectOf(bitmap.left, bitmap.bottom, bitmap.width, bitmap.height),
                 RectOf(place->x, place->y, bitmap.width, bitmap.height)};
}

bool Font::MakeRoom() {
    const bool grows = packer.Side() < kMaxAtlasSide;
    if (grows) {
        packer.Grow();
    } else {
        // Texts that do not fit together would otherwise drive each other out without end.
        if (std::exchange(emptiedInFrame, Time::FrameCount()) == Time::FrameCount()) return false;
        // The two must be cleared together: a glyph left in the cache would point at texels that
        // are soon given to another.
        packer.Clear();
        glyphs.clear();
    }

    Bitmap pixels(packer.Side(), packer.Side(), kBlank);
    // Old pixels keep their place when the atlas grows, so cached texels stay right and only
    // coordinates divided by the side go stale.
    if (grows) pixels.Paste(texture->Pixels(), 0, 0);
    texture->SetPixels(std::move(pixels));
    // Comes after the new pixels are set, so listeners find the texture, side and version in
    // agreement.
    ++atlasVersion;
    OnAtlasChanged()(*this);
    return true;
}

}  // namespace engine
