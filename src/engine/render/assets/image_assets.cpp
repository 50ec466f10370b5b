/*
 * Turns image files and atlas lists into texture, cube map and sprite assets. Importing splits the
 * settings: the sprites are taken out, a texture is stored with what remains, and each sprite
 * follows as an asset of its own that refers to that texture. Loading a texture or cube map starts
 * from the Bitmap that DecodeImage made. The constants at the end tie kinds and file endings to
 * these functions.
 */
#include <fmt/core.h>

#include "engine/packages/asset_kind.h"
#include "engine/packages/importer.h"
#include "engine/render/assets/atlas_packer.h"
#include "engine/render/sprite.h"

namespace engine {
namespace {

constexpr char kTexture[] = "texture";
constexpr char kCubeMap[] = "cubeMap";
constexpr char kSprite[] = "sprite";

std::any DecodeImage(const StoredAsset& stored) {
    return Bitmap::Decode(stored.bytes);
}

Sampling LoadSampling(const AssetLoad& load) {
    Sampling sampling;
    load.LoadSettings(sampling);
    return sampling;
}

Ref<Object> LoadTexture(AssetLoad& load) {
    // Moves the pixels out, so `prepared` is of use only once.
    return MakeAsset<Texture2D>(std::any_cast<Bitmap>(std::move(load.prepared)), LoadSampling(load));
}

Ref<Object> LoadCubeMap(AssetLoad& load) {
    const auto& strip = std::any_cast<const Bitmap&>(load.prepared);
    const int side = strip.Height();
    // A strip of 384 by 64 passes and is cut at x = 0, 64, 128 and so on to 320.
    if (strip.Width() != 6 * side) throw BitmapError("a cube map is a row of six squares");
    std::array<Bitmap, 6> faces;
    for (int i = 0; i < 6; ++i) faces[i] = strip.Cut({i * side, 0, side, side});
    return MakeAsset<CubeMap>(std::move(faces), LoadSampling(load));
}

Ref<Object> LoadSprite(AssetLoad& load) {
    const Ref<Sprite> sprite = MakeAsset<Sprite>();
    load.LoadSettings(*sprite);
    return sprite;
}

/// Removes a member from the settings and gives it.
Value Take(Value& settings, std::string_view key) {
    Value member = settings[key];
    settings.Erase(key);
    return member;
}

/// The sprites that an image's or an atlas's settings list.
std::vector<Value> TakeSprites(Value& settings) {
    const Value sprites = Take(settings, "sprites");
    if (!sprites.IsNull() && !sprites.IsList()) throw FieldError("expected a list", "sprites");
    return sprites.Items();
}

/// Adds a sprite of the import's texture. Its settings may give it another name and rectangle.
void AddSprite(Import& import, Value settings, const std::string& defaultName, const PixelRect& defaultRect) {
    // Taken out, as the name belongs to the asset and not to the sprite's settings.
    const Value name = Take(settings, "name");
    settings.Set("texture", "#" + import.name);
    // An atlas passes the picture's place in the sheet as the default, an image its whole area.
    if (!settings.Find("rect")) {
        settings.Set("rect", Value::List({defaultRect.x, defaultRect.y, defaultRect.width, defaultRect.height}));
    }
    import.assets.push_back({kSprite, name.IsText() ? name.AsText() : defaultName, std::move(settings)});
}

void ImportImage(Import& import) {
    // Both members must go before the settings are copied into the texture asset.
    std::vector<Value> sprites = TakeSprites(import.settings);
    const Value whole = Take(import.settings, "sprite");
    if (whole.IsRecord() || whole.AsBool()) sprites.insert(sprites.begin(), whole);

    import.assets.push_back({kTexture, import.name, import.settings, import.bytes});
    if (sprites.empty()) return;
    // Decoded just for its size; the file's bytes are stored as they came.
    const PixelRect area = Bitmap::Decode(import.bytes).Area();
    for (Value& sprite : sprites) AddSprite(import, std::move(sprite), import.name, area);
}

std::string StemOf(const std::string& path) {
    const std::string file = path.substr(path.rfind('/') + 1);
    // "icons/sword.big.png" gives "sword.big". Without a slash, npos + 1 is 0 and the whole path
    // is the file; without a dot, nothing is cut off.
    return file.substr(0, file.rfind('.'));
}

void ImportAtlas(Import& import) {
    std::vector<Value> sprites = TakeSprites(import.settings);
    std::vector<std::string> files;
    std::vector<Bitmap> pictures;
    for (Value& sprite : sprites) {
        // A sprite may be just a file name; in a record the file is taken out, so that it does not
        // reach the sprite's settings.
        const std::string& file = files.emplace_back((sprite.IsText() ? sprite : Take(sprite, "file")).AsText());
        try {
            pictures.push_back(Bitmap::Decode(import.readFile(file)));
        } catch (const BitmapError& error) {
            throw BitmapError(fmt::format("{}: {}", file, error.what()));
        }
    }

    const Atlas atlas = PackAtlas(pictures);
    import.assets.push_back({kTexture, import.name, import.settings, atlas.pixels.EncodePng()});
    // Index i means the same picture in all three lists.
    for (std::size_t i = 0; i < sprites.size(); ++i) AddSprite(import, sprites[i], StemOf(files[i]), atlas.places[i]);
}

const AssetKind textureKind{kTexture, &LoadTexture, &DecodeImage};
const AssetKind cubeMapKind{kCubeMap, &LoadCubeMap, &DecodeImage};
const AssetKind spriteKind{kSprite, &LoadSprite};

const Importer pngImporter{".png", &ImportImage};
const Importer jpegImporter{".jpg", &ImportImage};
const Importer cubeMapImporter{".cube.png", kCubeMap};
const Importer atlasImporter{".atlas.json", &ImportAtlas};

}  // namespace
}  // namespace engine
