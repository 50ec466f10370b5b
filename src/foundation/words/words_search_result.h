#pragma once

#include <string>

/// A word found in a text. Positions count UTF-16 units, and `end` is that of the word's last one.
struct WordsSearchResult {
    /// What a search gives that finds nothing.
    static const WordsSearchResult Empty;

    WordsSearchResult() = default;
    WordsSearchResult(std::u16string keyword, int start, int end, int index)
        : success(true), start(start), end(end), keyword(std::move(keyword)), index(index) {}

    bool operator==(const WordsSearchResult&) const = default;

    /// The start, "|" and the word.
    std::string ToString() const;
    int GetHashCode() const;

    bool success = false;
    int start = 0;
    int end = 0;
    std::u16string keyword;
    int index = -1;  ///< the word's position in its list
};
