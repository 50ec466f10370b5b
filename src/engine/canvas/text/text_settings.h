#pragma once

#include "engine/canvas/layout/alignment.h"
#include "engine/canvas/text/font_face.h"
#include "engine/math/color.h"

namespace engine {

class Font;

enum class HorizontalOverflow { Wrap = 0, Overflow = 1 };
/// Truncation drops whole lines, and never the first.
enum class VerticalOverflow { Truncate = 0, Overflow = 1 };

/// How a text is written, whatever it says and wherever it stands. Sizes are canvas units.
struct TextFormat {
    Ref<Font> font;
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    /// A factor on the distance between baselines.
    float lineSpacing = 1;
    bool richText = true;
    Alignment alignment = Alignment::UpperLeft;
    /// Aligns each line sideways by its ink rather than by its advances.
    bool alignByGeometry = false;
    HorizontalOverflow horizontalOverflow = HorizontalOverflow::Wrap;
    VerticalOverflow verticalOverflow = VerticalOverflow::Truncate;
    /// Instead of `fontSize`, takes the largest size between the two limits at which the text fits.
    bool bestFit = false;
    int bestFitMinSize = 10;
    int bestFitMaxSize = 40;
};

/// All that the generator needs besides the string.
struct TextSettings : TextFormat {
    Color color = Color::white;
    /// The size of the rectangle, and where in it the origin lies.
    Vector2 extents;
    Vector2 pivot{0.5f, 0.5f};
    /// Pixels to a canvas unit.
    float scaleFactor = 1;
};

}  // namespace engine
