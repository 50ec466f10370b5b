#pragma once

#include <string>
#include <vector>

#include "engine/core/asset.h"
#include "engine/math/shapes.h"

namespace engine {

class Texture;

/// A font of ready-made pictures on one coloured texture, such as that of the damage numbers. Its source is
/// a file "X.font.json" with the fields below.
class PictureFont final : public Asset {
public:
    /// Measures are from the pen on the baseline, y up, at the font's own size.
    struct Character {
        static void Describe(Fields<Character>& fields);

        /// The character itself, in UTF-8.
        std::string character;
        float minX = 0;
        float maxX = 0;
        float minY = 0;
        float maxY = 0;
        float advance = 0;
        /// In texture coordinates.
        Rect uv;
    };

    static void Describe(Fields<PictureFont>& fields);

    /// Null when the font lacks it.
    const Character* Find(char32_t codePoint) const;

    Ref<Texture> texture;
    int fontSize = 1;
    std::vector<Character> characters;
};

}  // namespace engine
