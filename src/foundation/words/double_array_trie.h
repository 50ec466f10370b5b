#pragma once

#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// A trie in two arrays: the child of a state for a character lies in the cell `code + |base|`, whose check names the
/// state. Unlike HashTrie it tries every start. Words are reported by their position in the list.
class DoubleArrayTrie {
public:
    void Build(std::vector<std::u16string> words);

    bool Contains(std::u16string_view text) const;

    /// -1 when there is no word.
    int FindFirst(std::u16string_view text) const;
    std::vector<int> FindAll(std::u16string_view text) const;
    std::u16string Replace(std::u16string_view text, char16_t mask) const;

    /// Writes the cells in use to the console.
    void Print() const;
    void Print(std::ostream& out) const;

private:
    static constexpr int ARRAY_SIZE = 655350;  ///< the cells to begin with; a build adds more when it needs them
    static constexpr int BASE_ROOT = 1;
    static constexpr int BASE_NULL = 0;
    static constexpr int CHECK_ROOT = -1;
    static constexpr int CHECK_NULL = -2;

    struct TrieNode {
        int transferRatio = BASE_NULL;  ///< the base, negated at the end of a word
        bool isLeaf = false;
        char16_t label = 0;
        int value = -1;
    };

    static int GetCode(char16_t character) { return character; }

    void AddChildren(int state, std::span<const int> words, std::size_t depth);
    int FindBase(const std::vector<int>& codes);
    bool IsFree(int cell) const;
    int Child(int state, char16_t character) const;

    template <class Visitor>
    void Walk(std::u16string_view text, Visitor stopsAt) const;

    std::vector<TrieNode> m_base;
    std::vector<int> m_check;
    std::vector<std::u16string> m_keywords;
    int searchFrom = 0;
};
