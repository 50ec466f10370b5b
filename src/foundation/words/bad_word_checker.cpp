/*
 * Wraps one shared trie for callers that hold UTF-8: words and texts are turned into UTF-16 units
 * on the way in, and results back on the way out.
 */
#include "foundation/words/bad_word_checker.h"

#include <algorithm>

#include "engine/io/md5.h"
#include "engine/io/utf.h"
#include "foundation/strings.h"
#include "foundation/words/hash_trie.h"

namespace BadWordChecker {
namespace {

HashTrie trie;

}  // namespace

void SetBadWords(const std::vector<std::string>& words) {
    std::vector<std::u16string> units;
    units.reserve(words.size());
    for (const std::string& word : words) units.push_back(engine::ToUtf16(word));
    trie.Build(units);
}

std::optional<std::string> replaceBadWordToStar(std::optional<std::string> text) {
    if (!text) return text;
    const std::u16string units = engine::ToUtf16(*text);
    const std::u16string masked = trie.Replace(units, u'*');
    // With nothing masked the original goes back, so invalid bytes in it are not turned into
    // U+FFFD.
    return masked == units ? text : engine::ToUtf8(masked);
}

std::optional<std::string> CheckBadWord(std::string_view text) {
    const WordsSearchResult first = trie.FindFirst(engine::ToUtf16(text));
    if (!first.success) return std::nullopt;
    return engine::ToUtf8(first.keyword);
}

bool ContainBadWord(std::string_view text) {
    return trie.Contains(engine::ToUtf16(text));
}

std::optional<std::string> CheckWordLenth(std::optional<std::string> text, int count) {
    // A negative count becomes 0 here; converted directly to an unsigned size it would be huge.
    std::size_t length = std::max(count, 0);
    // Past this test, `length` is a valid index for the loop below. "a中" has 4 bytes: a count of 3
    // steps back over two continuation bytes to 1 and gives "a".
    if (!text || text->size() <= length) return text;
    while (length > 0 && engine::IsContinuationByte((*text)[length])) --length;
    return text->substr(0, length);
}

std::string StrToMD5(std::string_view text) {
    return engine::Md5Hex(Strings::Trim(text));
}

}  // namespace BadWordChecker
