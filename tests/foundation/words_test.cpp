/*
 * Checks the word filters: the BadWordChecker functions, which share one word list that
 * SetBadWords replaces as a whole, and two tries, each searched after its own Build. The masking
 * function makes a single pass and can miss a word, while the tries look from every start
 * position. Expected values pin down which match wins, not just whether one exists.
 */
#include <gmock/gmock.h>

#include <random>
#include <set>

#include "foundation/words/bad_word_checker.h"
#include "foundation/words/double_array_trie.h"
#include "foundation/words/hash_trie.h"

using namespace BadWordChecker;
using testing::ElementsAre;

TEST(BadWordChecker, MasksWhatOnePassFinds) {
    EXPECT_EQ(replaceBadWordToStar("ab"), "ab");
    SetBadWords({"xy", "xyz", "", "bd", "abc", "aab", "坏😀"});
    // "abd" stays although "bd" is listed: the scan has followed "ab" towards "abc", fails at "d"
    // and does not go back to start at "b". Stars count UTF-16 units, so the emoji's surrogate
    // pair makes "坏😀" three stars.
    const std::pair<const char*, const char*> cases[] = {
        {"-xyz-xy", "-***-**"}, {"abd", "abd"},         {"aaab", "aaab"}, {"XY x y", "XY x y"},
        {"很坏😀", "很***"},     {"\xFFxy", "\uFFFD**"}, {"\xFF", "\xFF"},
    };
    for (const auto& [text, masked] : cases) EXPECT_EQ(replaceBadWordToStar(text), masked);

    EXPECT_EQ(CheckBadWord("-xyz"), "xy");
    EXPECT_EQ(CheckBadWord("fine"), std::nullopt);
    SetBadWords({"fine"});
    EXPECT_FALSE(ContainBadWord("xy"));
}

TEST(BadWordChecker, CutsBetweenCharacters) {
    // The count is in UTF-8 bytes and "文" takes three, so "a文" needs 4; a limit of 3 falls inside
    // the character and drops back to "a".
    const std::pair<int, const char*> cases[] = {{-1, ""}, {1, "a"}, {3, "a"}, {4, "a文"}, {99, "a文b"}};
    for (const auto& [count, cut] : cases) EXPECT_EQ(CheckWordLenth("a文b", count), cut);
    EXPECT_EQ(StrToMD5("\u3000 a\n"), "0cc175b9c0f1b6a831c399e269772661");
}

TEST(HashTrie, ReportsPlacesAndTheLaterIndex) {
    HashTrie trie;
    trie.Build(std::vector<std::u16string>{u"ab", u"abc", u"ab"});
    // "ab" was given at indexes 0 and 2, and the later one is reported: start 1, end 2
    // (inclusive), index 2.
    EXPECT_THAT(trie.FindAll(u"xabc"),
                ElementsAre(WordsSearchResult(u"ab", 1, 2, 2), WordsSearchResult(u"abc", 1, 3, 1)));
    EXPECT_THROW(trie.Build({u"x"}, {1, 2}), std::invalid_argument);
    EXPECT_EQ(trie.FindFirst(u"xabc").ToString(), "1|ab");
}

TEST(DoubleArrayTrie, TriesEveryStart) {
    DoubleArrayTrie trie;
    EXPECT_FALSE(trie.Contains(u"ab"));
    trie.Build({u"ab", u"abc", u"", u"aad"});
    EXPECT_THAT(trie.FindAll(u"abcab"), ElementsAre(0, 1, 0));
    // Start 0 reads "aa" and fails on the third "a"; start 1 then matches "aad", which a single
    // pass without going back would miss.
    EXPECT_EQ(trie.Replace(u"aaadxabc\uFFFF", u'*'), u"a***x***\uFFFF");
}

TEST(DoubleArrayTrie, LosesNoWordToCollisions) {
    std::mt19937 random(1);
    std::set<std::u16string> unique;
    while (unique.size() < 3000) {
        std::u16string word(1 + random() % 5, 0);
        for (char16_t& unit : word) unit = (random() % 2 ? u'a' : 0xFFF0) + random() % 9;
        unique.insert(word);
    }
    const std::vector<std::u16string> words(unique.begin(), unique.end());
    DoubleArrayTrie trie;
    trie.Build(words);
    for (int i = 0; i < std::ssize(words); ++i) ASSERT_THAT(trie.FindAll(words[i]), testing::Contains(i));
}
