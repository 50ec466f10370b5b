/*
 * Checks the text helpers: MD5, JSON, conversion between UTF-8 and UTF-16, and patterns. These are
 * plain calls without frames or shared state. Most cases sit at an edge, such as broken encodings,
 * numbers beyond a double, deep nesting and costly backtracking.
 */
#include <gmock/gmock.h>

#include "engine/io/json.h"
#include "engine/io/md5.h"
#include "engine/io/pattern.h"
#include "engine/io/utf.h"

using namespace engine;

TEST(Md5, KeepsLeadingZeros) {
    EXPECT_EQ(Md5Hex({}), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Md5Hex("a"), "0cc175b9c0f1b6a831c399e269772661");
}

TEST(Json, RoundTripKeepsOrderAndWholeNumbers) {
    // 9007199254740993 is 2^53 + 1, which a double would round to ...992, so whole numbers must
    // not pass through one.
    const std::string text = R"({"z":[9007199254740993,-1,0.1,true,null,[]],"a":{"文":"\"\n"},"m":{}})";
    EXPECT_EQ(Json::Write(Json::Parse(text)), text);
    // JSON has no NaN, so it becomes null, and the invalid byte becomes U+FFFD.
    EXPECT_EQ(Json::Write(Value::List({2018.0, 1e300, std::nan(""), "\xFF"})), "[2018,1e+300,null,\"\uFFFD\"]");
}

TEST(Json, RefusesDamagedTextWithoutQuotingIt) {
    // The 100000 open brackets must end in a JsonError and not exhaust the stack; 1e999 is beyond
    // the range of a double.
    for (const std::string& text : {std::string(), std::string(R"({"key":"secret)"), std::string("1 secret"),
                                    std::string("1e999"), std::string(100000, '[')}) {
        EXPECT_THAT([&] { Json::Parse(text); },
                    testing::ThrowsMessage<JsonError>(testing::Not(testing::HasSubstr("secret"))));
    }
}

TEST(Json, AFaultNamesItsLineAndColumn) {
    // Columns start at 1 and count characters, not bytes: in the last case the fault is the
    // closing brace, the 10th character but the 12th byte.
    const std::pair<std::string, std::string> cases[] = {
        {"{\n  \"a\": 1,\n  \"b\" 2\n}", "line 3, column 7"},
        {"[1,\n2,\n", "line 3, column 1"},
        {"x", "line 1, column 1"},
        {"", "line 1, column 1"},
        {"{\"文\": tru}", "line 1, column 10"},
    };
    for (const auto& [text, place] : cases) {
        EXPECT_THAT([&] { Json::Parse(text); },
                    testing::ThrowsMessage<JsonError>(testing::HasSubstr("malformed JSON at " + place)))
            << text;
    }
}

TEST(Utf, ConvertsBothWaysAndReplacesWhatIsBroken) {
    EXPECT_EQ(ToUtf16("a文😀"), u"a文😀");
    EXPECT_EQ(ToUtf8(u"a文😀"), "a文😀");
    // The two bytes of a cut three-byte sequence give one replacement, not two.
    EXPECT_EQ(ToUtf16("a\xFFz\xE6\x96"), u"a\uFFFDz\uFFFD");
    EXPECT_EQ(ToUtf8(std::u16string{0xDC00, u'a', 0xD83D}), "\uFFFDa\uFFFD");
}

TEST(Pattern, GivesGroupsInCodeUnits) {
    const Pattern16 pattern(u"(\\w+)=(x)?(.+?);", PatternMode::SingleLine);
    const auto matches = pattern.FindAll(u"😀 名=1\n2; b=3;");
    ASSERT_EQ(matches.size(), 2);
    // The emoji takes units 0 and 1 and the space unit 2, so the match starts at 3.
    EXPECT_EQ(matches[0].Start(), 3);
    EXPECT_EQ(matches[0].Text(1), u"名");
    EXPECT_FALSE(matches[0].groups[2].matched);
    EXPECT_EQ(matches[0].Text(3), u"1\n2");

    // Besides the x, the empty places at the start and the end match, but none between the bytes
    // of the first character.
    EXPECT_EQ(Pattern("x*").Replace("文x", "-"), "-文--");
    EXPECT_THROW(Pattern("("), std::invalid_argument);
}

TEST(Pattern, SurvivesHostileText) {
    // A backtracking matcher could try exponentially many ways to split the letters before it
    // gives up at the b.
    EXPECT_FALSE(Pattern("^(a|a?)+$").IsMatch(std::string(5000, 'a') + "b"));
    EXPECT_EQ(Pattern("<(.*?)>").Find("\xFF<ok>\xE6")->Text(1), "ok");
    const std::u16string lone{0xD83D, u'<', u'>'};
    EXPECT_EQ(Pattern16(u"<>").Find(lone)->Start(), 1);
}
