/*
 * Keeps the words as a tree of nodes, in which words with a common beginning share their first
 * nodes, and searches a text by moving a single node along it. The Build forms lead to the one
 * that takes a map, which starts from a fresh root. The searches share Walk and differ in their
 * visitors: Contains and FindFirst stop at the first word, while FindAll and Replace go through
 * the whole text.
 */
#include "foundation/words/hash_trie.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

HashTrie::TrieNode& HashTrie::TrieNode::Add(char16_t character) {
    std::shared_ptr<TrieNode>& child = m_values[character];
    if (!child) child = std::make_shared<TrieNode>();
    return *child;
}

const HashTrie::TrieNode* HashTrie::TrieNode::GetValue(char16_t character) const {
    const auto found = m_values.find(character);
    return found == m_values.end() ? nullptr : found->second.get();
}

bool HashTrie::TrieNode::TryGetValue(char16_t character, const TrieNode*& child) const {
    child = GetValue(character);
    return child != nullptr;
}

void HashTrie::TrieNode::SetResults(std::u16string word, int index) {
    results.emplace_back(std::move(word), index);
}

void HashTrie::TrieNode::Merge(const TrieNode& other) {
    // Inserting a vector's own range into itself is not allowed, so a merge with itself ends here.
    if (&other == this) return;
    results.insert(results.end(), other.results.begin(), other.results.end());
    // For a character that both nodes have, insert keeps this node's child and does not merge the
    // two subtrees. A child taken over is the same object in both trees, so a later Add below it
    // shows in both.
    m_values.insert(other.m_values.begin(), other.m_values.end());
}

void HashTrie::Build(const std::vector<std::u16string>& words) {
    std::vector<int> positions(words.size());
    std::iota(positions.begin(), positions.end(), 0);
    Build(words, positions);
}

void HashTrie::Build(const std::vector<std::u16string>& words, const std::vector<int>& indexes) {
    if (words.size() != indexes.size()) throw std::invalid_argument("数量不一样");
    std::map<std::u16string, int> indexOfWord;
    // Assignment lets the last of several equal words win: "ab" at 0 and 3 gets the index 3.
    for (std::size_t i = 0; i < words.size(); ++i) indexOfWord[words[i]] = indexes[i];
    Build(indexOfWord);
}

void HashTrie::Build(const std::map<std::u16string, int>& indexOfWord) {
    root = {};
    for (const auto& [word, index] : indexOfWord) {
        if (word.empty()) continue;
        TrieNode* node = &root;
        for (const char16_t character : word) node = &node->Add(character);
        node->SetResults(word, index);
    }
}

/// Offers each word met, as (word, start, end, index), and tells whether the visitor stopped the walk.
template <class Visitor>
bool HashTrie::Walk(std::u16string_view text, Visitor stopsAt) const {
    const TrieNode* node = nullptr;
    for (int end = 0; end < std::ssize(text); ++end) {
        // A failed step leaves `node` null, and the same character is then tried from the root.
        // With the word "ab", the text "abab" matches at 1, finds no "a" below that node, starts
        // again with it and matches at 3.
        if (!node || !node->TryGetValue(text[end], node)) node = root.GetValue(text[end]);
        if (!node) continue;
        for (const auto& [word, index] : node->Results()) {
            // `end` is the word's last unit, so "ab" ending at 3 starts at 3 - 2 + 1 = 2. The node
            // is kept after a match, so a longer word such as "abc" can still follow.
            if (stopsAt(word, end - static_cast<int>(word.size()) + 1, end, index)) return true;
        }
    }
    return false;
}

bool HashTrie::Contains(std::u16string_view text) const {
    return Walk(text, [](const auto&...) { return true; });
}

WordsSearchResult HashTrie::FindFirst(std::u16string_view text) const {
    WordsSearchResult first = WordsSearchResult::Empty;
    Walk(text, [&](const auto&... found) {
        first = WordsSearchResult(found...);
        return true;
    });
    return first;
}

std::vector<WordsSearchResult> HashTrie::FindAll(std::u16string_view text) const {
    std::vector<WordsSearchResult> all;
    Walk(text, [&](const auto&... found) {
        all.emplace_back(found...);
        return false;
    });
    return all;
}

std::u16string HashTrie::Replace(std::u16string_view text, char16_t mask) const {
    std::u16string masked(text);
    Walk(text, [&](const std::u16string& word, int start, int /*end*/, int /*index*/) {
        // Words that overlap are masked one after the other; the search itself reads the unmasked
        // `text`.
        std::fill_n(masked.begin() + start, word.size(), mask);
        return false;
    });
    return masked;
}
