/*
 * Checks the general helpers one by one: number and time conversion, bound callbacks, colour
 * texts, walks through the object tree and the filtered debug log. Most tests are plain tables of
 * input and expected result, chosen at the edges where the form changes or the input is refused.
 * The tree test builds one small hierarchy with a hidden branch and asks several searches about
 * it, and the log test changes the level and flag step by step, so its order matters.
 */
#include "foundation/utils/utils.h"

#include <gmock/gmock.h>

#include "foundation/debug/s_debug.h"
#include "foundation/utils/color_manage.h"
#include "foundation/utils/game_object_sign.h"
#include "foundation/utils/hierarchy.h"
#include "support/engine/harness.h"

using namespace engine;
using testing::ElementsAre;

namespace {

TEST(Utils, UnpacksSignedHalvesAndRefusesShortLists) {
    // The bits are FFFF8000: the upper half is -1 and the lower half -32768, and each is divided
    // by 100.
    EXPECT_EQ(Utils::Int2ToDir(-32768), (Vector3{-0.01f, 0, -327.68f}));
    EXPECT_EQ(Utils::Int2ToVector3(std::vector{150, -50}, 100), (Vector3{1.5f, 0, -0.5f}));
    // Three values are needed, and a list of two is refused rather than read past its end.
    EXPECT_THROW(Utils::IntToVector3(std::vector{1, 2}, 100), std::out_of_range);
}

TEST(Utils, FormatsTimesAndCodePoints) {
    const std::pair<int, const char*> cases[] = {
        {-5, "00:00"}, {3599, "59:59"}, {3600, "01:00:00"}, {360000, "100:00:00"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(Utils::FormatTimeShort(seconds), text);
    // Fractions of a second are cut off, not rounded.
    EXPECT_EQ(Utils::FormatTimeShort(59.9f), "00:59");

    EXPECT_EQ(Utils::Number2Chinese("20013-25991-65"), "中文A");
    EXPECT_EQ(Utils::Number2Chinese(""), "0");
    // The empty piece between the two dashes is no number.
    EXPECT_THROW(Utils::Number2Chinese("65--66"), std::invalid_argument);
    // 55296 is D800 in hex, a surrogate, which is not a character on its own.
    EXPECT_THROW(Utils::Number2Chinese("55296"), std::out_of_range);
}

TEST(Utils, FunctorAppendsTheValuesOfBindingTime) {
    std::string seen;
    std::string bound = "c";
    // The call's own argument comes first and the bound ones follow, so 'a' arrives before 'b' and
    // "c". The inner brackets matter: first + second makes a string, while own + first would add
    // two characters as numbers.
    const Callback<void(char)> call = Utils::Functor(
        'b', bound, [&](char own, char first, const std::string& second) { seen = own + (first + second); });
    bound = "changed";
    call('a');
    EXPECT_EQ(seen, "abc");
}

TEST(Utils, CollectsAtMostOnceInTwentySeconds) {
    std::vector<bool> due;
    // The calls fall at 0, 19, 20.5, 20.5, 38.5 and 41 s. The one at 20.5 s collects and restarts
    // the count, so the next is due from 40.5 s.
    for (const double wait : {0.0, 19.0, 1.5, 0.0, 18.0, 2.5}) {
        test::Advance(wait);
        due.push_back(Utils::TryGC());
    }
    EXPECT_THAT(due, ElementsAre(false, false, true, false, false, true));
}

TEST(ColorManage, ReadsAndWritesHex) {
    const std::pair<const char*, Color> cases[] = {{"##F0f", {1, 0, 1}},
                                                   {"#80ff0000", {128 / 255.f, 1, 0, 0}},
                                                   {"#12345", Color::white},
                                                   {"gg00ff00", Color::green}};
    // Any number of leading # is dropped and three digits are doubled. Eight digits after # run
    // red, green, blue, alpha, so 80 gives a red of 128/255; five digits fall back to white.
    for (const auto& [text, color] : cases) EXPECT_EQ(ColorManage::StringToColor(text), color) << text;
    EXPECT_THROW(ColorManage::StringToColor("#12 456"), std::invalid_argument);
    EXPECT_EQ(ColorManage::GetColor(" 0000Ff "), Color::blue);
    EXPECT_THROW(ColorManage::GetColor("0xff"), std::invalid_argument);
    // Half of 255 is 127.5, which is cut to 7F; rounding would give 80.
    EXPECT_EQ(ColorManage::GetColorHexVal({1, 0.5f, 0}), "FF7F00");
}

Ref<SceneObject> AddChild(const Ref<SceneObject>& parent, const char* name) {
    const Ref<SceneObject> child = SceneObject::Create(name);
    child->GetTransform().SetParent(&parent->GetTransform());
    return child;
}

TEST(Hierarchy, WalksDepthFirstAndTakesOneComponentAnObject) {
    const auto root = SceneObject::Create("root");
    const auto hidden = AddChild(root, "hidden");
    const auto deep = AddChild(hidden, "hand");
    const auto near = AddChild(root, "hand");
    const auto finger = AddChild(near, "finger");
    hidden->SetActive(false);
    const auto deepSign = GameObjectSign::Get(deep);
    const auto nearSign = GameObjectSign::Get(near);
    // Near now carries two signs, but the list below takes only the first of them.
    near->AddComponent<GameObjectSign>();

    EXPECT_THAT(Helper::GetAllComponents<GameObjectSign>(root), ElementsAre(deepSign, nearSign));
    // Inactive objects are left out here, so the sign in the hidden branch is passed over although
    // the walk meets that branch first.
    EXPECT_EQ(EngineExtends::GetComponentInChildrenFast<GameObjectSign>(root, false), nearSign);
    // Deep has a sign itself, but it lies under an inactive parent and does not count.
    EXPECT_FALSE(EngineExtends::GetComponentInParentFast<GameObjectSign>(deep, false));
    EXPECT_EQ(Utils::GetComponentInParent<GameObjectSign>(finger), nearSign);
    // Two objects are called "hand"; the direct child is found, not the one under its earlier
    // sibling.
    EXPECT_EQ(Utils::FindChild(&root->GetTransform(), "hand"), &near->GetTransform());
    EXPECT_EQ(Utils::FindChild(&root->GetTransform(), "finger"), &finger->GetTransform());
    EXPECT_FALSE(Utils::FindChild(&root->GetTransform(), "foot"));

    Utils::SetActiveRecursively(root, true);
    Utils::SetActiveRecursively(root, false);
    // Switching on reached hidden, while switching off did not touch it: only the root is switched
    // off, which hides the rest with it.
    EXPECT_TRUE(hidden->ActiveSelf());
    EXPECT_THROW(GameObjectSign::Get(Ref<SceneObject>()), std::invalid_argument);
}

TEST(SDebug, ALowLevelHidesErrorsAndFlagsMustMatch) {
    const test::LogCapture log;
    SDebug::Log("a", "", LogLevel::Error);
    // The level is an upper limit on severity: at Warning, errors are dropped while plain logs
    // still pass.
    SDebug::SetLogLevel(LogLevel::Warning);
    SDebug::Log("hidden", "", LogLevel::Error);
    SDebug::SetShowFlag(LogFlag::Developer3);
    // Without a flag of its own this line does not match Developer3 and is dropped, so two entries
    // remain in all.
    SDebug::Log("hidden");
    SDebug::Log("b", LogLevel::Log, LogFlag::Developer3, SDebug::FormatColor32({255, 0, 16, 128}), 20);

    ASSERT_EQ(log.entries.size(), 2);
    EXPECT_THAT(log.Errors(), ElementsAre("<color=red><size=12>a</size></color>"));
    EXPECT_EQ(log.entries[1].text, "<color=#ff001080><size=20>b</size></color>");
}

}  // namespace
