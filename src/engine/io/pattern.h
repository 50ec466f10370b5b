#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// One match. Positions count code units, and the views point into the text that was searched.
template <class Char>
struct BasicMatch {
    struct Group {
        bool matched = false;
        std::size_t start = 0;
        std::basic_string_view<Char> text;
    };

    /// Group 0 is the whole match.
    std::vector<Group> groups;

    std::size_t Start() const { return groups[0].start; }
    std::size_t Length() const { return groups[0].text.size(); }
    std::size_t End() const { return Start() + Length(); }

    /// Empty for a group that took no part.
    std::basic_string_view<Char> Text(std::size_t group = 0) const { return groups.at(group).text; }
};

enum class PatternMode {
    Normal,
    SingleLine,  ///< "." matches a line break too
};

/// A regular expression that is safe on text from other players: \w, \d and \s know Unicode, invalid text matches
/// nothing, and a search that backtracks beyond a fixed limit gives up and counts as no match.
template <class Char>
class BasicPattern {
public:
    using View = std::basic_string_view<Char>;
    using String = std::basic_string<Char>;
    using Match = BasicMatch<Char>;

    /// Throws std::invalid_argument for a malformed expression.
    explicit BasicPattern(View expression, PatternMode mode = PatternMode::Normal);

    bool IsMatch(View text) const { return Find(text).has_value(); }
    std::optional<Match> Find(View text, std::size_t from = 0) const;
    std::vector<Match> FindAll(View text) const;

    /// Puts `replacement`, as it stands, in the place of every match.
    String Replace(View text, View replacement) const;

private:
    struct Compiled;
    std::shared_ptr<const Compiled> compiled;
};

using Pattern = BasicPattern<char>;
using Pattern16 = BasicPattern<char16_t>;

extern template class BasicPattern<char>;
extern template class BasicPattern<char16_t>;

}  // namespace engine
