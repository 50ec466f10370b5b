#include "engine/device/preferences.h"

#include <gmock/gmock.h>

#include "engine/device/application.h"
#include "support/engine/harness.h"

using namespace engine;

TEST(Preferences, EveryChangeIsOnDiskAtOnce) {
    const test::TempDir dir;
    Application::SetDataFolder(dir.Path());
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
    EXPECT_EQ(Preferences::GetInt("whole", 5), 5);
    EXPECT_EQ(Preferences::GetString(bytes), bytes);
    EXPECT_FALSE(Preferences::HasKey("gone"));
}

TEST(Preferences, ADamagedFileReadsAsEmptyAndAFailedSaveIsReported) {
    const test::TempDir dir;
    const test::LogCapture log;
    dir.Write("preferences.json", R"([{"key": "a", "int": 1}, {"ke)");
    Application::SetDataFolder(dir.Path());
    EXPECT_FALSE(Preferences::HasKey("a"));

    Application::SetDataFolder(dir.Path() / "preferences.json");
    Preferences::SetInt("a", 2);
    EXPECT_TRUE(log.Has("not saved"));
    EXPECT_EQ(Preferences::GetInt("a"), 2);
}
