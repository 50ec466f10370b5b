#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "foundation/words/words_search_result.h"

/// Finds the words of a list in one pass that never steps back: a word that begins inside a partial match of
/// another is missed ("aab" is not found in "aaab"). Characters are compared exactly.
class HashTrie {
public:
    class TrieNode {
    public:
        /// The child for the character, made when missing.
        TrieNode& Add(char16_t character);

        /// Null when there is no such child.
        const TrieNode* GetValue(char16_t character) const;
        bool TryGetValue(char16_t character, const TrieNode*& child) const;

        /// Makes this node the end of the word.
        void SetResults(std::u16string word, int index);

        /// Takes over the other's words, and shares those of its children for which this node has none.
        void Merge(const TrieNode& other);

        bool End() const { return !results.empty(); }
        const std::vector<std::pair<std::u16string, int>>& Results() const { return results; }

    private:
        std::vector<std::pair<std::u16string, int>> results;
        std::unordered_map<char16_t, std::shared_ptr<TrieNode>> m_values;
    };

    /// A word's index is its last position in the list. Empty words are skipped.
    void Build(const std::vector<std::u16string>& words);

    /// Throws std::invalid_argument, and builds nothing, when the lists differ in length.
    void Build(const std::vector<std::u16string>& words, const std::vector<int>& indexes);
    void Build(const std::map<std::u16string, int>& indexOfWord);

    bool Contains(std::u16string_view text) const;
    WordsSearchResult FindFirst(std::u16string_view text) const;
    std::vector<WordsSearchResult> FindAll(std::u16string_view text) const;

    /// Puts one mask in the place of each unit of each word found.
    std::u16string Replace(std::u16string_view text, char16_t mask) const;

private:
    template <class Visitor>
    bool Walk(std::u16string_view text, Visitor stopsAt) const;

    TrieNode root;
};
