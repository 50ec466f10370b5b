/*
 * Starts tweens on canvas components, handing a getter, a setter, an end value and a duration to
 * the tween engine. Typing a text has no value to blend, so it goes another way: the text is cut
 * once into pieces, each marked with the number of typed characters from which it shows. A step
 * turns its progress into a character count and joins the pieces that are due.
 */
#include "engine/canvas/canvas_tweens.h"

#include <algorithm>
#include <cctype>

#include "engine/canvas/canvas_group.h"
#include "engine/canvas/text/text.h"
#include "engine/io/utf.h"

namespace engine::Tweens {
namespace {

/// A text cut into its characters and its tags. Any tag counts, since derived texts have tags of their own.
class Typescript {
public:
    // For a bold tag, H, i, the closing tag and an exclamation mark, the pieces show from 0, 1, 2,
    // 0 and 3, so one typed character already gives a closed bold H.
    explicit Typescript(std::string_view text) {
        std::vector<std::size_t> open;
        while (!text.empty()) {
            const std::size_t tagLength = TagLength(text);
            const std::size_t length = tagLength > 0 ? tagLength : CharacterLength(text);
            pieces.push_back({std::string(text.substr(0, length)), characters});
            text.remove_prefix(length);
            if (tagLength > 0) {
                PairLastTag(open);
            } else {
                pieces.back().shownFrom = ++characters;
            }
        }
    }

    int Characters() const { return characters; }

    // Goes through the whole list and does not stop at a hidden piece, as a closing tag further on
    // may have a lower count.
    std::string First(int count) const {
        std::string text;
        for (const Piece& piece : pieces) {
            if (piece.shownFrom <= count) text += piece.text;
        }
        return text;
    }

private:
    struct Piece {
        std::string text;
        /// How many characters are typed when it first shows.
        int shownFrom = 0;
    };

    static std::size_t TagLength(std::string_view text) {
        if (text.size() < 3 || text[0] != '<') return 0;
        if (text[1] != '/' && !std::isalpha(static_cast<unsigned char>(text[1]))) return 0;
        const std::size_t end = text.find_first_of("<>", 1);
        return end != std::string_view::npos && text[end] == '>' ? end + 1 : 0;
    }

    // Takes the first byte whatever it is, so the text must not be empty, and the constructor's
    // loop gets on even in malformed UTF-8.
    static std::size_t CharacterLength(std::string_view text) {
        return std::find_if_not(text.begin() + 1, text.end(), IsContinuationByte) - text.begin();
    }

    static std::string_view NameOf(std::string_view tag) {
        tag.remove_prefix(tag.starts_with("</") ? 2 : 1);
        return tag.substr(0, tag.find_first_of("= />"));
    }

    /// A closing tag shows as early as the tag that it closes.
    void PairLastTag(std::vector<std::size_t>& open) {
        Piece& tag = pieces.back();
        if (!tag.text.starts_with("</")) return open.push_back(pieces.size() - 1);

        // Searches backwards for the innermost opener of the same name, so crossed tags still pair
        // up. A closing tag without an opener keeps the count of its own place.
        const auto opener = std::find_if(open.rbegin(), open.rend(), [&](std::size_t index) {
            return NameOf(pieces[index].text) == NameOf(tag.text);
        });
        if (opener == open.rend()) return;
        tag.shownFrom = pieces[*opener].shownFrom;
        open.erase(std::next(opener).base());
    }

    std::vector<Piece> pieces;
    int characters = 0;
};

}  // namespace

TweenHandle AnchorMove(RectTransform& target, Vector2 end, float duration) {
    return To(target, &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition, end, duration);
}

TweenHandle AnchorMove3D(RectTransform& target, Vector3 end, float duration) {
    return To(target, &RectTransform::AnchoredPosition3D, &RectTransform::SetAnchoredPosition3D, end, duration);
}

TweenHandle AnchorMoveAxis(RectTransform& target, int axis, float end, float duration) {
    return AxisTo(target, &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition, axis, end, duration);
}

TweenHandle Fade(CanvasGroup& target, float alpha, float duration) {
    return To(target, &CanvasGroup::Alpha, &CanvasGroup::SetAlpha, alpha, duration);
}

TweenHandle Fade(Graphic& target, float alpha, float duration) {
    const auto get = [&target] { return target.GetColor().a; };
    // Reads the colour anew in each step, so a change of red, green or blue during the fade is
    // kept.
    const auto set = [&target](float value) { target.SetColor(target.GetColor().WithAlpha(value)); };
    return To(target, get, set, alpha, duration);
}

TweenHandle Recolor(Graphic& target, Color end, float duration) {
    return To(target, &Graphic::GetColor, &Graphic::SetColor, end, duration);
}

TweenHandle TypeText(Text& target, const std::string& text, float duration) {
    return Start(target, duration, [&target, text]() -> Tween::Motion {
        return [&target, script = Typescript(text)](float progress) {
            // With 10 characters, a progress of 0.42 gives 4. Below a count of 0 even leading tags
            // would vanish, which the clamp prevents.
            target.SetText(script.First(RoundToInt(Clamp01(progress) * static_cast<float>(script.Characters()))));
        };
    });
}

}  // namespace engine::Tweens
