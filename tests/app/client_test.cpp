/*
 * These tests start the client from command lines inside the test process and judge it by its exit
 * status, its frame count, what it prints and the files it leaves. Good starts go through
 * ClientOptions::Parse and Client, which also lets a test look at the settings the options
 * produced. Bad starts go through RunClient, which takes the raw arguments and turns a refusal
 * into a line on the error stream and status 2. Each test works in a temporary folder of its own,
 * so a check for a file or its absence sees just that test's work.
 */
#include "app/client.h"

#include <gmock/gmock.h>
#include <sys/stat.h>

#include <map>

#include "engine/core/time.h"
#include "engine/device/application.h"
#include "engine/device/phone.h"
#include "engine/device/settings.h"
#include "engine/io/files.h"
#include "foundation/dispatch/behaviour_dispatcher.h"
#include "support/engine/harness.h"
#include "support/engine/test_content.h"

using namespace engine;
using testing::HasSubstr;

TEST(Client, RunsAnEmptySceneForTheFramesAskedFor) {
    const test::TempDir dir;
    EXPECT_EQ(Client(*ClientOptions::Parse(
                         {"--headless", "--frames", "10", "--size", "64x48", "--screenshot", dir.Path() / "last.png"}))
                  .Run(),
              0);
    // The run ends by itself after the tenth frame, with no quit request, and that counts as
    // success.
    EXPECT_EQ(Time::FrameCount(), 10);
    // These four bytes open the signature of every PNG file, so the check proves the format
    // without comparing pixels.
    EXPECT_THAT(dir.Read("last.png"), testing::StartsWith("\x89PNG"));
}

// The delayed call falls due after 100 seconds of game time. At a fixed step of 0.25 seconds that
// is 100 / 0.25 = 400 frames, and the tolerance of one leaves open on which side of the boundary
// the call runs. No --frames is given, so the quit is what ends the run.
TEST(Client, QuitEndsTheRunWithItsStatus) {
    BehaviourDispatcher::DelayedCall(100, [] { Application::Quit(7); });
    const Ref<BehaviourDispatcher> survivor = BehaviourDispatcher::Instance();
    int quitsWhileAlive = 0;
    // Adds 1 for each quit notice that arrives while the dispatcher still exists. The final value
    // of 1 therefore rules out a notice that is lost, repeated or sent after the objects are torn
    // down.
    Application::onQuit.Add([&] { quitsWhileAlive += survivor != nullptr; });

    EXPECT_EQ(Client(*ClientOptions::Parse({"--headless", "--size", "8x8", "--fixed-step", "0.25"})).Run(), 7);
    EXPECT_NEAR(Time::FrameCount(), 400, 1);
    EXPECT_EQ(quitsWhileAlive, 1);
    // The client is a temporary, so it is gone by the end of the statement that ran it. The
    // reference to the dispatcher then tests as null although nobody reset it.
    EXPECT_FALSE(survivor);
}

// Settings given with --set replace those of the file, while isPlatform and the bridge answer,
// which no option names, keep the file's values. Constructing the client is enough for this; no
// frame is run.
TEST(Client, TheCommandLineOverridesTheSettingsFile) {
    const test::TempDir dir;
    const test::TestContent content({
        {"settings.json",
         R"({"isPlatform": true, "pswCode": 1, "accountKey": "a", "bridgeAnswers": {"Init": "true"}})"},
        {"application.json", R"({"scenes": ["Start"]})"},
        {"resources/Start.scene.json", R"({"objects": []})"},
    });
    // The --data option is given twice and the later one counts. The slash behind the
    // application's folder is there to show that AppFolder() reports the path without it.
    const Client client(*ClientOptions::Parse({"--headless", "--app", content.AppFolder() + "/", "--data", "unused",
                                               "--data", dir.Path() / "data", "--set", "pswCode=0x8A5B3C1D", "--set",
                                               "accountKey=12=", "--set", "platform=ios"}));

    EXPECT_TRUE(Settings::GetBool("isPlatform"));
    // The number is written in hexadecimal and has its top bit set, so it must pass through the
    // full 32 bits without being refused or cut.
    EXPECT_EQ(Settings::GetInt("pswCode"), 0x8A5B3C1D);
    // The argument is split at its first equals sign, so a later one belongs to the value.
    EXPECT_EQ(Settings::GetString("accountKey"), "12=");
    EXPECT_EQ(Application::Platform(), RuntimePlatform::IOS);
    EXPECT_EQ(Application::AppFolder(), content.AppFolder());
    EXPECT_TRUE(std::filesystem::is_directory(dir.Path() / "data"));
    EXPECT_EQ(Phone::Current().OpenClass("Any")->CallStatic("Init", {}), "true");
}

// Every refusal has the same shape: status 2 and a single error line that names the problem but
// never repeats a value the user may want kept private. The inputs carry the word "secret"
// wherever such a value could slip into the message.
TEST(Client, ABadStartGivesOneLineWithoutSecretsAndStatusTwo) {
    const test::TempDir dir;
    // An application's folder whose files are as given, and otherwise as the packer makes them; the start refuses
    // them before it reads the resources.
    const auto appFolder = [&](const std::string& name, std::map<std::string, std::string> files) {
        // try_emplace leaves an entry alone that the caller has given, so these defaults fill just
        // the gaps. A text of "-" therefore blocks the default, and the loop below then writes no
        // such file.
        files.try_emplace("settings.json", R"({"platform": "android", "pswCode": 1})");
        files.try_emplace("application.json", R"({"scenes": ["Start"]})");
        files.try_emplace("resources.pak", "");
        for (const auto& [file, text] : files) {
            if (text != "-") dir.Write(name + "/" + file, text);
        }
        return (dir.Path() / name).string();
    };
    const std::string app = appFolder("app", {});
    // The string is never closed, so parsing fails inside the value itself, where a message
    // quoting the input would give it away.
    appFolder("damaged", {{"settings.json", R"({"accountKey": "secret)"}});
    appFolder("mistyped", {{"settings.json", R"({"editor": "secret"})"}});
    appFolder("list", {{"settings.json", "[]"}});
    std::filesystem::create_directories(dir.Path() / "empty");
    // The settings file is held back here so that a folder can take its name on the next line.
    appFolder("folder", {{"settings.json", "-"}});
    std::filesystem::create_directories(dir.Path() / "folder/settings.json");
    // Folders that exist but are no complete application. In the malformed description, the second
    // line begins with "scenes" in its quotes, 8 characters, and a space, so the bracket found in
    // place of a colon stands in column 10.
    const std::pair<std::string, std::string> damagedApps[] = {
        {appFolder("nosettings", {{"settings.json", "-"}}), "holds no settings.json; an application's folder holds"},
        {appFolder("nodescription", {{"application.json", "-"}}), "holds no application.json"},
        {appFolder("noscenes", {{"application.json", R"({"layers": {}})"}}), "application.json: scenes: expected"},
        {appFolder("noscene", {{"application.json", R"({"scenes": []})"}}), "application.json: scenes: expected"},
        {appFolder("baddescription", {{"application.json", "{\n\"scenes\" []}"}}),
         "application.json: malformed JSON at line 2, column 10"},
        {appFolder("noresources", {{"resources.pak", "-"}}), "holds no resources.pak"},
        {dir.Path() / "empty", "empty holds no settings.json"},
        {dir.Path() / "folder", "folder/settings.json: expected a file"},
        {"/", "--app: / holds no settings.json"},
        {"/proc", "--app: /proc holds no settings.json"},
    };
    // Gives the application's folder a second name. A data folder under the link, or one reached
    // through "..", is caught only if paths are resolved before they are compared.
    std::filesystem::create_directory_symlink(app, dir.Path() / "link");
    const std::string pipe = dir.Path() / "pipe";
    // Opening a pipe for reading normally blocks until a writer appears. The script reader has to
    // look at the kind of file first, or this case would hang the test.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const auto script = [&](const char* name, std::string_view text) { return dir.Write(name, text).string(); };

    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--fast"}, "unknown option --fast"},
        {{"accountKey=secret"}, "unknown option accountKey"},
        {{"--size", "640"}, "--size"},
        {{"--size", "0x480"}, "--size"},
        {{"--size", "99999999999x480"}, "--size"},
        {{"--frames", "ten"}, "--frames"},
        {{"--frames", "0"}, "--frames"},
        {{"--frames", ""}, "--frames: expected a number from 1 up"},
        {{"--frames", "9223372036854775808"}, "--frames"},
        {{"--frames", "-9223372036854775809"}, "--frames"},
        {{"--fixed-step", "nan"}, "--fixed-step"},
        {{"--fixed-step", ""}, "--fixed-step"},
        {{"--fixed-step", "1e999"}, "--fixed-step"},
        {{"--set", "secret"}, "KEY=VALUE"},
        {{"--set", "acountKey=secret"}, "no setting \"acountKey\""},
        {{"--set", "pswCode=0x100000000"}, "pswCode must be"},
        {{"--data", dir.Path() / "list/settings.json"}, "--data"},
        {{"--data", ""}, "--data: expected a folder, not an empty value"},
        // The application's folder stays as it was shipped, however the data folder names it.
        {{"--data", app}, "--data: " + app + " lies in the application's folder"},
        {{"--data", app + "/"}, "lies in the application's folder"},
        {{"--data", app + "/."}, "lies in the application's folder"},
        {{"--data", app + "/data"}, "lies in the application's folder"},
        {{"--data", dir.Path() / "link/data"}, "lies in the application's folder"},
        {{"--data", dir.Path() / "list/../app/data"}, "lies in the application's folder"},
        {{"--app", ""}, "--app: expected a folder, not an empty value"},
        {{"--app", dir.Path() / "missing"}, "there is no folder"},
        {{"--app", dir.Path() / "damaged"}, "settings.json: malformed JSON"},
        {{"--app", dir.Path() / "mistyped"}, "editor must be true or false"},
        {{"--app", dir.Path() / "list"}, "expected a JSON object"},
        {{"--screenshot", ""}, "--screenshot: expected a file, not an empty value"},
        {{"--screenshot", dir.Path() / "nowhere/last.png"}, "--screenshot: there is no folder"},
        {{"--screenshot", dir.Path()}, "is a folder"},
        {{"--input", ""}, "--input: expected a file, not an empty value"},
        {{"--input", dir.Path() / "missing.txt"}, "--input: cannot read"},
        {{"--input", pipe}, "--input: cannot read " + pipe + ": it is not a plain file"},
        {{"--input", script("1.txt", "# first\nafter 0\n")}, "1.txt:2: after: expected frames from 1 up"},
        {{"--input", script("bom.txt",
                            "\xEF\xBB\xBF"
                            "after 0\n")},
         "bom.txt:1: after: expected frames"},
        {{"--input", script("2.txt", "jump 3")}, "2.txt:1: unknown step \"jump\""},
        {{"--input", script("3.txt", "tap")}, "tap: expected an object's NAME or a point X Y"},
        {{"--input", script("4.txt", "tap 1 inf")}, "tap: expected a point X Y"},
        {{"--input", script("5.txt", "drag 1 2 3 4")}, "drag: expected X Y X2 Y2 FRAMES"},
        {{"--input", script("6.txt", "wait-log  ")}, "wait-log: expected a TEXT"},
        {{"--input", script("7.txt", "quit now")}, "quit: expected nothing after it"},
    };
    // Runs one faulty start and checks its output. The trace adds the expected text to a failure,
    // which otherwise would not tell which case of the table it belongs to.
    const auto refused = [](const std::vector<std::string>& arguments, const std::string& expected) {
        SCOPED_TRACE(expected);
        testing::internal::CaptureStderr();
        const int status = RunClient(arguments);
        const std::string output = testing::internal::GetCapturedStderr();

        EXPECT_EQ(status, 2);
        EXPECT_THAT(output, testing::AllOf(testing::StartsWith("[error] "), HasSubstr(expected)));
        EXPECT_THAT(output, testing::Not(HasSubstr("secret")));
        // One line break in all means that the refusal is neither split over lines nor followed by
        // further messages.
        EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1);
    };
    // The pair is taken by copy because the valid options are inserted in front of the case's own.
    // Being last, the case's --app or --data wins over the valid one.
    for (auto [arguments, expected] : cases) {
        arguments.insert(arguments.begin(),
                         {"--headless", "--frames", "1", "--app", app, "--data", dir.Path() / "data"});
        refused(arguments, expected);
    }
    for (const auto& [folder, expected] : damagedApps) {
        refused({"--headless", "--frames", "1", "--app", folder, "--data", dir.Path() / "data"}, expected);
    }
    // The program says what it needs in place of running nothing.
    refused({"--headless", "--frames", "1"}, "--app: name the application's folder");

    // A refused start must leave no traces: it neither creates the folder asked for nor writes
    // into the application's folder.
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "nowhere"));
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "app/data"));
    EXPECT_FALSE(Files::Exists(dir.Path() / "app/preferences.json"));
}

// A missing code is only warned about, and the run still ends with status 0. A code that is
// present but out of range is refused.
TEST(Client, AMissingPswCodeIsNamedAndAWrongOneRefusedWithoutItsValue) {
    const test::TempDir dir;
    const test::TestContent content({
        {"settings.json", "{}"},
        {"application.json", R"({"scenes": ["Start"]})"},
        {"resources/Start.scene.json", R"({"objects": []})"},
    });
    const std::vector<std::string> start = {"--headless", "--frames",         "1", "--app", content.AppFolder(),
                                            "--data",     dir.Path() / "data"};
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunClient(start), 0);
    EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr("[warning] pswCode: the setting is missing"));

    std::vector<std::string> wrong = start;
    // Eleven digits exceed 4294967295, the largest number of 32 bits. The message has to state the
    // rule without showing the number it rejected.
    wrong.insert(wrong.end(), {"--set", "pswCode=12345678901"});
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunClient(wrong), 2);
    const std::string output = testing::internal::GetCapturedStderr();
    EXPECT_THAT(output, HasSubstr("pswCode must be a number of 32 bits"));
    EXPECT_THAT(output, testing::Not(HasSubstr("12345678901")));
}
