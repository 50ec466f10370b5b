/*
 * Checks the SDK facade and the device settings. The SDK tests first choose what answers, whether
 * a debug configuration, a StandInPhone that records calls and returns prepared answers, or a
 * platform without an implementation, and then go through SDK::Instance(). Debug answers arrive
 * inside the call, while the phone test steps frames until its callbacks have run on the main
 * thread. The settings tests drive SystemSettingMng and compare the events it raises with what
 * Preferences holds.
 */
#include <gmock/gmock.h>

#include <thread>

#include "engine/core/frame.h"
#include "engine/device/application.h"
#include "engine/device/preferences.h"
#include "engine/device/screen.h"
#include "engine/device/settings.h"
#include "engine/device/stand_in_phone.h"
#include "platform/sdk/ios.h"
#include "platform/sdk/sdk.h"
#include "platform/system_setting_mng.h"
#include "support/engine/harness.h"

namespace {

using namespace engine;
using testing::ElementsAre;

// The signature uses ten characters of the key, starting from the second, so a key needs at least
// eleven.
SDK& DebugSdk(std::string key = "k0123456789abcdef") {
    SDK::DebugModle({"999", "28", "", "1", "http://127.0.0.1/", std::move(key), "", {{5, "five"}}});
    return SDK::Instance();
}

/// Each call as "method(text arguments)".
std::vector<std::string> CallsOf(const StandInPhone& phone) {
    std::vector<std::string> calls;
    for (const StandInPhone::Call& call : phone.calls) {
        // A call recorded without arguments would make at(0) throw. An argument that holds no
        // string, such as a login callback, shows as "proxy".
        const auto* text = std::get_if<std::string>(&call.arguments.at(0));
        calls.push_back(call.method + "(" + (text ? *text : "proxy") + ")");
    }
    return calls;
}

TEST(SignedRequests, AreSortedSignedAndKeptOutOfTheLog) {
    const test::LogCapture log;
    Value dict = Value::Record({{"server", 3.0}, {"account", "bob"}});
    // Keys sort without regard to case, so V follows server; Sign is appended after the sorted
    // keys. The number 3.0 is written as 3.
    EXPECT_EQ(DebugSdk().ProduceUri(dict, "login"),
              "http://127.0.0.1/login?account=bob&server=3&V=2018&Sign=0eacdf27a9c84d2de50ece6de3f34d2a");
    // V is added to the caller's own record, not to a copy.
    EXPECT_EQ(dict["V"], Value(2018));
    for (const char* secret : {"0123456789", "0eacdf27", "bob"}) EXPECT_FALSE(log.Has(secret)) << secret;
}

TEST(SignedRequests, EscapeOnlyTheAddress) {
    SDK& sdk = DebugSdk();
    Value dict = Value::Record({{"z=", "a&b #é=%+"}, {"V", 1.5}, {"v", true}, {"9", 1}, {"_", 2}});
    // A V supplied by the caller is kept, here 1.5, and v sorts ahead of V. The address escapes =
    // in a key but leaves =, % and + in a value. The signature covers the unescaped text, followed
    // by a colon and the key's ten characters.
    EXPECT_EQ(sdk.ProduceUri(dict, ""), "http://127.0.0.1/?_=2&9=1&v=True&V=1.5&z%3D=a%26b%20%23%C3%A9=%+&Sign=" +
                                            sdk.Md5Crypto("_=2&9=1&v=True&V=1.5&z==a&b #é=%+:0123456789"));
    // A JSON array instead of an object yields an empty signature.
    EXPECT_EQ(sdk.Sign("[1]"), "");
}

TEST(DebugSdk, AnswersAtOnceAndRefusesAShortKey) {
    const test::LogCapture log;
    SDK& sdk = DebugSdk("0123456789");
    std::string answer;
    sdk.Login([&](const std::string& result) { answer = result; }, "guest");
    EXPECT_EQ(answer, "guest");
    EXPECT_EQ(sdk.EngToSdk(5, "x"), "five");
    EXPECT_EQ(sdk.EngToSdk(6, "x"), "0");
    EXPECT_EQ(sdk.Sign("{}"), "");
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_FALSE(log.Has("123456"));
}

TEST(AndroidSdk, ReportsErrorsOnceWhenThePlatformSwitchesLoggingOff) {
    const auto phone = StandInPhone::InstallNew();
    phone->answers["Init"] = " FALSE ";
    SDK::Instance().Init(nullptr);
    // The phone's " FALSE " comes back trimmed and recased. The second Init reaches the phone
    // again but must not add a second reporter, or the error below would be reported twice.
    EXPECT_EQ(SDK::Instance().Init(nullptr), "False");
    Log::Warning("harmless");
    Log::Write(LogKind::Error, "broken", "here");
    EXPECT_THAT(CallsOf(*phone), ElementsAre("Init(0)", "Init(0)", "ReportExcepton(broken-->here)"));
}

TEST(AndroidSdk, AnswersOnTheMainThread) {
    const auto phone = StandInPhone::InstallNew();
    phone->answers = {{"Login", "token"}, {"asynEngToSdk", "paid"}, {"GetResourceDir", "/res"}};
    std::vector<std::string> answers;
    const SdkCallback take = [&](const std::string& answer) {
        EXPECT_TRUE(Frame::IsMainThread());
        answers.push_back(answer);
    };
    SDK& sdk = SDK::Instance();
    sdk.Login(take, "");
    sdk.EngToSdk(7, "x", take, "");
    // Without a callback the command goes to EngToSdk rather than asynEngToSdk and adds nothing to
    // the answers.
    sdk.EngToSdk(8, 1, nullptr, "");
    // The folder is asked for once and then remembered, so the phone records a single
    // GetResourceDir.
    EXPECT_EQ(sdk.GetResourceDir() + sdk.GetResourceDir(), "/res/res");
    // The capture registers the callback on the main thread; only the results come from the
    // worker. The first result uses up the key, so "twice" is dropped.
    std::thread([key = IOS::AddCallBack(7, take)] {
        IOS::OnResult(key, "native");
        IOS::OnResult(key, "twice");
    }).join();

    ASSERT_TRUE(test::StepUntil([&] { return answers.size() >= 3; }));
    EXPECT_THAT(answers, testing::UnorderedElementsAre("token", "paid", "native"));
    EXPECT_THAT(CallsOf(*phone), ElementsAre("Login(proxy)", R"(asynEngToSdk({"cmd":7,"data":"x"}))",
                                             R"(EngToSdk({"cmd":8,"data":1}))", "GetResourceDir(0)"));
}

TEST(Sdk, WithoutAnImplementationAnswersNothingAndWarnsEachTime) {
    const test::LogCapture log;
    Settings::Set("platform", "windows");
    EXPECT_EQ(SDK::Instance().Init(nullptr), "");
    SDK::Instance().Login([](const std::string&) { ADD_FAILURE(); }, "");
    EXPECT_EQ(log.Count("not found platform"), 2);
}

TEST(DeviceSettings, ATierSetsItsValuesAndOnlyChangesAreStoredOrRaised) {
    SystemSettingMng settings;
    std::vector<std::string> raised;
    settings.OnUpdate.Add(
        [&](SystemSettingType type, bool on) { raised.push_back(fmt::format("switch {} {}", int(type), on)); });
    settings.OnUpdateRenderQuality.Add(
        [&](RendererQuality tier) { raised.push_back(fmt::format("tier {}", int(tier))); });

    // Music is already on, so this stores nothing and raises nothing.
    settings.SetOpenMusic(true);
    settings.SetRendererQualityNoRecord(RendererQuality::MID);
    EXPECT_FALSE(Preferences::HasKey("OPENMUSIC") || Preferences::HasKey("RENDERERQUALITY"));
    EXPECT_EQ(Preferences::GetInt("EFFECTLIMIT"), 100);
    EXPECT_EQ(Quality::Level(), 1);

    // Tier 2 repeats the values that MID has just set, so the two calls together raise one switch
    // and one tier event. The unknown tier -9 is still stored and raised, but changes no switch.
    for (const int tier : {2, 3, -9}) settings.SetCurLuaRendererQuality(tier);
    EXPECT_EQ(settings.EffectLimit(), 1000);
    EXPECT_EQ(Preferences::GetInt("RENDERERQUALITY"), -9);
    EXPECT_THAT(raised, ElementsAre("switch 3 false", "tier 2", "switch 3 true", "tier 3", "tier -9"));
}

TEST(DeviceSettings, ARecordedTierReachesThePreferencesOnDiskAndAnUnrecordedOneDoesNot) {
    const test::TempDir data;
    Application::SetDataFolder(data.Path().string());
    SystemSettingMng settings;
    std::vector<std::string> raised;
    settings.OnUpdate.Add(
        [&](SystemSettingType type, bool on) { raised.push_back(fmt::format("switch {} {}", int(type), on)); });
    settings.OnUpdateRenderQuality.Add(
        [&](RendererQuality tier) { raised.push_back(fmt::format("tier {}", int(tier))); });

    settings.SetCurLuaRendererQuality(2);
    EXPECT_EQ(Quality::Level(), 1);
    EXPECT_THAT(raised, ElementsAre("switch 3 false", "tier 2"));
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetInt("EFFECTLIMIT"), 100);
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(Preferences::GetInt("OPENVIBRATE", -1), 0);
    EXPECT_EQ(Preferences::GetInt("RENDERERQUALITY"), 2);

    settings.SetRendererQualityNoRecord(RendererQuality::HIGHT);
    EXPECT_EQ(settings.EffectLimit(), 1000);
    EXPECT_EQ(settings.CurRendererQuality(), RendererQuality::HIGHT);
    // The effect limit of the unrecorded tier is stored all the same; only the tier itself stays
    // at the recorded 2.
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetInt("EFFECTLIMIT"), 1000);
    EXPECT_EQ(Preferences::GetInt("RENDERERQUALITY"), 2);
}

}  // namespace
