/*
 * Trims, splits, lowers and replaces text byte by byte, without regard to locale. Trim and Split
 * return views into the caller's text, which must outlive them.
 */
#include "foundation/strings.h"

namespace Strings {
namespace {

// Strings rather than characters, since some of these take several bytes.
constexpr std::string_view whiteSpace[] = {
    " ",      "\t",     "\n",     "\v",     "\f",     "\r",     "\u0085", "\u00A0", "\u1680",
    "\u2000", "\u2001", "\u2002", "\u2003", "\u2004", "\u2005", "\u2006", "\u2007", "\u2008",
    "\u2009", "\u200A", "\u2028", "\u2029", "\u202F", "\u205F", "\u3000",
};

}  // namespace

std::string_view Trim(std::string_view text) {
    // Repeats until a pass removes nothing: in a tab followed by a space, the first pass tests the
    // space too early and takes only the tab.
    for (std::size_t before = 0; before != text.size();) {
        before = text.size();
        for (const std::string_view space : whiteSpace) {
            if (text.starts_with(space)) text.remove_prefix(space.size());
            if (text.ends_with(space)) text.remove_suffix(space.size());
        }
    }
    return text;
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    for (auto end = text.find(separator); end != text.npos; end = text.find(separator)) {
        pieces.push_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    // The rest is always a piece: "a,,b" gives "a", "" and "b", and empty text gives one empty
    // piece.
    pieces.push_back(text);
    return pieces;
}

std::string ToLower(std::string_view text) {
    std::string lower(text);
    for (char& character : lower) {
        if (character >= 'A' && character <= 'Z') character += 'a' - 'A';
    }
    return lower;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    // An empty `from` would match at 0 forever without shortening the text.
    if (from.empty()) return std::string(text);
    std::string result;
    for (auto at = text.find(from); at != text.npos; at = text.find(from)) {
        result.append(text.substr(0, at)).append(to);
        // Inserted text is not searched again: "aaa" with "aa" replaced by "b" gives "ba".
        text.remove_prefix(at + from.size());
    }
    return result.append(text);
}

}  // namespace Strings
