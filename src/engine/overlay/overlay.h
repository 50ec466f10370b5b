#pragma once

#include <string_view>

#include "engine/core/event.h"
#include "engine/math/color.h"
#include "engine/math/shapes.h"

namespace engine {

class Font;

/// The look of an overlay text; as it is made, the default one.
struct OverlayStyle {
    static void Describe(Fields<OverlayStyle>& fields);

    int fontSize = 14;
    Color textColor = Color::white;
    Color background = Color::clear;
};

/// Labels, boxes and toggles for the developer overlays. They show for one frame, above everything else, in the order
/// of the calls. Areas are screen pixels from the top-left corner, with y running down.
namespace Overlay {

/// The built-in resource that is the overlay's font, unless another is set. Without any, no text shows.
inline constexpr std::string_view kFontResource = "Fonts/Default";
void SetFont(const Ref<Font>& font);

/// Fires once a frame, in the overlay pass: the place for the calls below.
Event<>& OnDraw();

/// The size that a label needs.
Vector2 SizeOf(std::string_view text, const OverlayStyle& style = {});
/// The next row of this size in a column that starts at the top-left corner in every frame.
Rect NextRow(Vector2 size);

/// The text starts at the area's top-left corner, may hold markup, and is neither wrapped nor cut.
void Label(const Rect& area, std::string_view text, const OverlayStyle& style = {});
/// A dark panel with the text at the middle of its top.
void Box(const Rect& area, std::string_view text = {});
/// A check box with a caption. Gives `value`, flipped in the frame in which it is pressed.
bool Toggle(const Rect& area, bool value, std::string_view text);

// The same in the next row of the column.
void Label(std::string_view text, const OverlayStyle& style = {}, float indent = 0);
bool Toggle(bool value, std::string_view text);

}  // namespace Overlay
}  // namespace engine
