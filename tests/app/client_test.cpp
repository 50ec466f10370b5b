#include "app/client.h"

#include <gmock/gmock.h>

#include "engine/core/time.h"
#include "engine/device/application.h"
#include "engine/device/phone.h"
#include "engine/device/settings.h"
#include "foundation/dispatch/behaviour_dispatcher.h"
#include "support/engine/harness.h"

using namespace engine;
using testing::HasSubstr;

TEST(Client, RunsAnEmptySceneForTheFramesAskedFor) {
    const test::TempDir dir;
    EXPECT_EQ(RunClient({"--headless", "--frames", "10", "--size", "64x48", "--screenshot", dir.Path() / "last.png"}),
              0);
    EXPECT_EQ(Time::FrameCount(), 10);
    EXPECT_THAT(dir.Read("last.png"), testing::StartsWith("\x89PNG"));
}

TEST(Client, QuitEndsTheRunWithItsStatus) {
    BehaviourDispatcher::DelayedCall(100, [] { Application::Quit(7); });
    const Ref<BehaviourDispatcher> survivor = BehaviourDispatcher::Instance();
    int quitsWhileAlive = 0;
    Application::onQuit.Add([&] { quitsWhileAlive += survivor != nullptr; });

    EXPECT_EQ(RunClient({"--headless", "--size", "8x8", "--fixed-step", "0.25"}), 7);
    EXPECT_NEAR(Time::FrameCount(), 400, 1);
    EXPECT_EQ(quitsWhileAlive, 1);
    EXPECT_FALSE(survivor);
}

TEST(Client, TheCommandLineOverridesTheSettingsFile) {
    const test::TempDir dir;
    dir.Write("app/settings.json",
              R"({"isPlatform": true, "pswCode": 1, "accountKey": "a", "bridgeAnswers": {"Init": "true"}})");
    const Client client(*ClientOptions::Parse({"--headless", "--app", dir.Path() / "app/", "--data", "unused", "--data",
                                               dir.Path() / "data", "--set", "pswCode=0x8A5B3C1D", "--set",
                                               "accountKey=12=", "--set", "platform=ios"}));

    EXPECT_TRUE(Settings::GetBool("isPlatform"));
    EXPECT_EQ(Settings::GetInt("pswCode"), 0x8A5B3C1D);
    EXPECT_EQ(Settings::GetString("accountKey"), "12=");
    EXPECT_EQ(Application::Platform(), RuntimePlatform::IOS);
    EXPECT_EQ(Application::AppFolder(), dir.Path() / "app");
    EXPECT_TRUE(std::filesystem::is_directory(dir.Path() / "data"));
    EXPECT_EQ(Phone::Current().OpenClass("Any")->CallStatic("Init", {}), "true");
}

TEST(Client, ABadStartGivesOneLineWithoutSecretsAndStatusTwo) {
    const test::TempDir dir;
    dir.Write("damaged/settings.json", R"({"accountKey": "secret)");
    dir.Write("mistyped/settings.json", R"({"editor": "secret"})");
    dir.Write("list/settings.json", "[]");
    const auto script = [&](const char* name, std::string_view text) { return dir.Write(name, text).string(); };

    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"--fast"}, "unknown option --fast"},
        {{"accountKey=secret"}, "unknown option accountKey"},
        {{"--size", "640"}, "--size"},
        {{"--size", "0x480"}, "--size"},
        {{"--size", "99999999999x480"}, "--size"},
        {{"--frames", "ten"}, "--frames"},
        {{"--frames", "0"}, "--frames"},
        {{"--fixed-step", "nan"}, "--fixed-step"},
        {{"--set", "secret"}, "KEY=VALUE"},
        {{"--set", "acountKey=secret"}, "no setting \"acountKey\""},
        {{"--set", "pswCode=0x100000000"}, "pswCode must be"},
        {{"--data", dir.Path() / "list/settings.json"}, "--data"},
        {{"--app", dir.Path() / "missing"}, "there is no folder"},
        {{"--app", dir.Path() / "damaged"}, "settings.json: malformed JSON"},
        {{"--app", dir.Path() / "mistyped"}, "editor must be true or false"},
        {{"--app", dir.Path() / "list"}, "expected a JSON object"},
        {{"--input", dir.Path() / "missing.txt"}, "--input: cannot read"},
        {{"--input", script("1.txt", "# first\nafter 0\n")}, "1.txt:2: after: expected frames from 1 up"},
        {{"--input", script("2.txt", "jump 3")}, "2.txt:1: unknown step \"jump\""},
        {{"--input", script("3.txt", "tap")}, "tap: expected an object's NAME or a point X Y"},
        {{"--input", script("4.txt", "tap 1 inf")}, "tap: expected a point X Y"},
        {{"--input", script("5.txt", "drag 1 2 3 4")}, "drag: expected X Y X2 Y2 FRAMES"},
        {{"--input", script("6.txt", "wait-log  ")}, "wait-log: expected a TEXT"},
        {{"--input", script("7.txt", "quit now")}, "quit: expected nothing after it"},
    };
    for (auto [arguments, expected] : cases) {
        SCOPED_TRACE(expected);
        arguments.insert(arguments.begin(), {"--headless", "--frames", "1", "--data", dir.Path() / "data"});
        testing::internal::CaptureStderr();
        const int status = RunClient(arguments);
        const std::string output = testing::internal::GetCapturedStderr();

        EXPECT_EQ(status, 2);
        EXPECT_THAT(output, testing::AllOf(testing::StartsWith("[error] "), HasSubstr(expected)));
        EXPECT_THAT(output, testing::Not(HasSubstr("secret")));
        EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1);
    }
}
