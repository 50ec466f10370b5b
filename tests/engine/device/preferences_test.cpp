/*
 * Checks that preferences reach the disk with each change and that a file which cannot be parsed
 * is set aside, not overwritten. Preferences and the data folder are static, so each test points
 * Application at its own temporary folder before it reads or sets a key.
 */
#include "engine/device/preferences.h"

#include <gmock/gmock.h>

#include "engine/device/application.h"
#include "engine/io/files.h"
#include "support/engine/harness.h"

using namespace engine;

TEST(Preferences, EveryChangeIsOnDiskAtOnce) {
    const test::TempDir dir;
    Application::SetDataFolder(dir.Path());
    // The length is given because the string holds a zero byte; 0xFF is not valid UTF-8 either,
    // and both must survive as key and as value.
    const std::string bytes("\xFF\0x", 3);
    Preferences::SetInt("int", -7);
    Preferences::SetFloat("float", 0.1f);
    Preferences::SetFloat("whole", 1);
    Preferences::SetString(bytes, bytes);
    Preferences::SetInt("gone", 1);
    Preferences::DeleteKey("gone");
    Preferences::Reload();

    EXPECT_EQ(Preferences::GetInt("int"), -7);
    EXPECT_EQ(Preferences::GetFloat("float"), 0.1f);
    EXPECT_EQ(Preferences::GetFloat("whole"), 1);
    // A float stays a float even when it is whole, so GetInt finds no int and returns the default
    // 5.
    EXPECT_EQ(Preferences::GetInt("whole", 5), 5);
    EXPECT_EQ(Preferences::GetString(bytes), bytes);
    EXPECT_FALSE(Preferences::HasKey("gone"));
}

TEST(Preferences, ADamagedFileIsLoggedAndKeptBesideTheNewOne) {
    const test::TempDir dir;
    const test::LogCapture log;
    const std::string cut = R"([{"key": "a", "int": 1}, {"ke)";
    dir.Write("preferences.json", cut);
    // The first name for a damaged file is taken, so the new one must go to ".2".
    dir.Write("preferences.json.damaged", "older");
    Application::SetDataFolder(dir.Path());
    EXPECT_FALSE(Preferences::HasKey("a"));
    EXPECT_TRUE(log.Has("are damaged (malformed JSON"));
    EXPECT_TRUE(log.Has("kept as " + (dir.Path() / "preferences.json.damaged.2").string()));

    Preferences::SetInt("a", 2);
    EXPECT_EQ(dir.Read("preferences.json.damaged.2"), cut);
    EXPECT_EQ(dir.Read("preferences.json.damaged"), "older");
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetInt("a"), 2);

    // JSON that is not a list of records is no file of ours either.
    const test::TempDir other;
    other.Write("preferences.json", R"({"a": 1})");
    Application::SetDataFolder(other.Path());
    EXPECT_FALSE(Preferences::HasKey("a"));
    EXPECT_EQ(other.Read("preferences.json.damaged"), R"({"a": 1})");
}

TEST(Preferences, ADamagedFileThatCannotBeMovedIsNotSavedOver) {
    const test::TempDir dir;
    const test::LogCapture log;
    dir.Write("preferences.json", "[");
    // With each file change refused, the damaged file cannot be moved. The hook is cleared before
    // the second SetInt, which shows that saving stays off even once writing works again.
    Files::writeFault = [](const std::filesystem::path&, std::size_t) { return std::errc::read_only_file_system; };
    Application::SetDataFolder(dir.Path());
    Preferences::SetInt("a", 2);
    Files::writeFault = nullptr;
    Preferences::SetInt("a", 3);

    EXPECT_EQ(Preferences::GetInt("a"), 3);
    EXPECT_TRUE(log.Has("cannot be set aside"));
    EXPECT_EQ(dir.Read("preferences.json"), "[");
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "preferences.json.damaged"));
}

TEST(Preferences, AFailedSaveIsReported) {
    const test::TempDir dir;
    const test::LogCapture log;
    // The data folder's path is then taken by a plain file, so nothing can be written below it;
    // the value still holds in memory.
    Application::SetDataFolder(dir.Path() / "file");
    dir.Write("file", "");
    Preferences::SetInt("a", 2);
    EXPECT_TRUE(log.Has("not saved"));
    EXPECT_EQ(Preferences::GetInt("a"), 2);
}
