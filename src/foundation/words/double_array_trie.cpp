/*
 * Build sorts the positions of the words, and AddChildren then places the trie depth first: it
 * marks the state in which a word ends, splits the other words into runs by their next character,
 * has FindBase pick a base at which the cells for those characters are free, and descends into the
 * runs. m_base leads forward to the children, m_check back to the parent. The searches share Walk,
 * which follows Child from cell 0 and hands the words it meets to a visitor, whose answer ends the
 * walk or lets it go on. Before the first Build, Child finds empty arrays and nothing matches.
 */
#include "foundation/words/double_array_trie.h"

#include <algorithm>
#include <iostream>
#include <numeric>

#include "engine/io/utf.h"

void DoubleArrayTrie::Build(std::vector<std::u16string> words) {
    m_keywords = std::move(words);
    m_base.assign(ARRAY_SIZE, {});
    m_check.assign(ARRAY_SIZE, CHECK_NULL);
    m_base[0].transferRatio = BASE_ROOT;
    m_check[0] = CHECK_ROOT;
    searchFrom = BASE_ROOT;

    // Sorted, the words below any state are one run, so all its children are known before its base is chosen.
    std::vector<int> sorted(m_keywords.size());
    std::iota(sorted.begin(), sorted.end(), 0);
    std::stable_sort(sorted.begin(), sorted.end(), [&](int a, int b) { return m_keywords[a] < m_keywords[b]; });
    AddChildren(0, sorted, 0);
}

void DoubleArrayTrie::AddChildren(int state, std::span<const int> words, std::size_t depth) {
    // In sorted order a word that ends at this depth comes before the longer ones, so the words
    // left after the loop all have a character at `depth`. Empty words drop out at the root.
    for (; !words.empty() && m_keywords[words.front()].size() == depth; words = words.subspan(1)) {
        if (depth == 0) continue;
        m_base[state].isLeaf = true;
        // For duplicates the last position stays, since the stable sort keeps them in list order:
        // the same word at 0 and 5 is reported as 5.
        m_base[state].value = words.front();
    }

    std::vector<int> codes;
    std::vector<std::span<const int>> runs;
    while (!words.empty()) {
        const char16_t character = m_keywords[words.front()][depth];
        const auto end =
            std::find_if(words.begin(), words.end(), [&](int word) { return m_keywords[word][depth] != character; });
        codes.push_back(GetCode(character));
        runs.push_back(words.first(end - words.begin()));
        words = words.subspan(runs.back().size());
    }

    const int base = codes.empty() ? BASE_ROOT : FindBase(codes);
    // A state without children still gets base 1, stored as -1 because it ends a word, so Print
    // sees its cell as in use.
    m_base[state].transferRatio = m_base[state].isLeaf ? -base : base;
    // The cells of all siblings are claimed before the descent below; otherwise FindBase could
    // hand one of them to a deeper state.
    for (const int code : codes) {
        m_base[base + code].label = static_cast<char16_t>(code);
        m_check[base + code] = state;
    }
    for (std::size_t i = 0; i < codes.size(); ++i) AddChildren(base + codes[i], runs[i], depth + 1);
}

/// A base at which the cells of all the codes, which ascend, exist and are free.
int DoubleArrayTrie::FindBase(const std::vector<int>& codes) {
    int base = searchFrom;
    while (!std::all_of(codes.begin(), codes.end(), [&](int code) { return IsFree(base + code); })) ++base;
    // Going on from here leaves a few gaps, but keeps the build from searching the same full cells again and again.
    searchFrom = base;

    const std::size_t needed = base + codes.back() + 1;
    if (needed > m_base.size()) {
        // Both arrays grow together, since a cell number indexes both. Growing may move them, so
        // no reference to a cell may be held across this call.
        m_base.resize(needed);
        m_check.resize(needed, CHECK_NULL);
    }
    return base;
}

// Cells past the end count as free. That lets FindBase choose a base beyond the arrays, and keeps
// Child from reading m_check out of range.
bool DoubleArrayTrie::IsFree(int cell) const {
    return cell >= std::ssize(m_check) || m_check[cell] == CHECK_NULL;
}

/// -1 when there is no such transition.
int DoubleArrayTrie::Child(int state, char16_t character) const {
    if (m_base.empty()) return -1;
    const int cell = GetCode(character) + std::abs(m_base[state].transferRatio);
    // The check is what tells states with the same base apart. With the words "a" and "ab", the
    // root and cell 98 both have base 1, so "b" at the root also leads to cell 99; its check is
    // 98, not 0, and the step is refused.
    return !IsFree(cell) && m_check[cell] == state ? cell : -1;
}

/// Offers each word met, as (start, end, position in the list), until the visitor stops the walk.
template <class Visitor>
void DoubleArrayTrie::Walk(std::u16string_view text, Visitor stopsAt) const {
    for (std::size_t start = 0; start < text.size();) {
        // After a match the walk resumes behind the longest word met from this start, otherwise
        // one unit further. With "ab" and "abc", the text "abcab" offers "ab" and "abc" from 0,
        // then goes on at 3 and offers "ab" again.
        std::size_t next = start + 1;
        int state = 0;
        for (std::size_t end = start; end < text.size(); ++end) {
            state = Child(state, text[end]);
            if (state < 0) break;
            if (!m_base[state].isLeaf) continue;
            if (stopsAt(start, end, m_base[state].value)) return;
            next = end + 1;
        }
        start = next;
    }
}

bool DoubleArrayTrie::Contains(std::u16string_view text) const {
    return FindFirst(text) >= 0;
}

int DoubleArrayTrie::FindFirst(std::u16string_view text) const {
    int first = -1;
    Walk(text, [&](std::size_t, std::size_t, int word) {
        first = word;
        return true;
    });
    return first;
}

std::vector<int> DoubleArrayTrie::FindAll(std::u16string_view text) const {
    std::vector<int> all;
    Walk(text, [&](std::size_t, std::size_t, int word) {
        all.push_back(word);
        return false;
    });
    return all;
}

std::u16string DoubleArrayTrie::Replace(std::u16string_view text, char16_t mask) const {
    std::u16string masked(text);
    Walk(text, [&](std::size_t start, std::size_t end, int) {
        // `end` is the word's last unit, hence the + 1. Walk reads `text`, so masks already
        // written do not affect later matches.
        std::fill_n(masked.begin() + start, end - start + 1, mask);
        return false;
    });
    return masked;
}

void DoubleArrayTrie::Print() const {
    Print(std::cout);
}

void DoubleArrayTrie::Print(std::ostream& out) const {
    const auto row = [&](const char* heading, auto field) {
        out << heading << '\n';
        for (std::size_t cell = 0; cell < m_base.size(); ++cell) {
            if (m_base[cell].transferRatio != BASE_NULL) out << field(cell) << '\t';
        }
        out << '\n';
    };
    out << '\n';
    row("idx", [](std::size_t cell) { return cell; });
    row("base", [&](std::size_t cell) { return m_base[cell].transferRatio; });
    row("leaf", [&](std::size_t cell) { return m_base[cell].isLeaf ? 1 : 0; });
    row("idx", [&](std::size_t cell) { return m_base[cell].value; });
    row("char", [&](std::size_t cell) { return engine::ToUtf8(char32_t{m_base[cell].label}); });
    row("check", [&](std::size_t cell) { return m_check[cell]; });
}
