/*
 * Loads fonts made of ready pictures and looks up their characters. The loader fills a new asset
 * from its settings through the fields that the two Describe methods list, then checks the font
 * size before handing the asset on. Find works on the loaded list as it stands, with no index
 * beside it.
 */
#include "engine/canvas/text/picture_font.h"

#include <algorithm>

#include "engine/core/class_info.h"
#include "engine/io/utf.h"
#include "engine/packages/asset_kind.h"
#include "engine/packages/importer.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

Ref<Object> LoadPictureFont(AssetLoad& load) {
    const Ref<PictureFont> font = MakeAsset<PictureFont>();
    load.LoadSettings(*font);
    if (font->fontSize <= 0) throw FieldError("must be above 0", "fontSize");
    return font;
}

const AssetKind pictureFontKind{"picture font", &LoadPictureFont};
const Importer pictureFontImporter{".font.json", "picture font"};

}  // namespace

MIREL_REGISTER(PictureFont);

void PictureFont::Character::Describe(Fields<Character>& fields) {
    fields.Add("character", &Character::character)
        .Add("minX", &Character::minX)
        .Add("maxX", &Character::maxX)
        .Add("minY", &Character::minY)
        .Add("maxY", &Character::maxY)
        .Add("advance", &Character::advance)
        .Add("uv", &Character::uv);
}

void PictureFont::Describe(Fields<PictureFont>& fields) {
    fields.Add("texture", &PictureFont::texture)
        .Add("fontSize", &PictureFont::fontSize)
        .Add("characters", &PictureFont::characters);
}

const PictureFont::Character* PictureFont::Find(char32_t codePoint) const {
    // Entries keep their character as UTF-8, so the code point is encoded once and compared as a
    // string.
    const std::string wanted = ToUtf8(codePoint);
    const auto found = std::find_if(characters.begin(), characters.end(),
                                    [&wanted](const Character& entry) { return entry.character == wanted; });
    // The first of duplicate entries wins. The pointer goes into the vector, so changing
    // `characters` may leave it dangling.
    return found != characters.end() ? &*found : nullptr;
}

}  // namespace engine
