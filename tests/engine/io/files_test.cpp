#include "engine/io/files.h"

#include <gmock/gmock.h>

#include "support/engine/harness.h"

using namespace engine;

TEST(Files, KeepsEveryByteAndMakesFolders) {
    const test::TempDir dir;
    const std::string bytes("a\0\r\n\xFF", 5);
    Files::Write(dir.Path() / "a/b/file", bytes);
    Files::Append(dir.Path() / "a/b/file", bytes);
    EXPECT_EQ(Files::Read(dir.Path() / "a/b/file"), bytes + bytes);

    EXPECT_FALSE(Files::TryRead(dir.Path() / "a"));
    EXPECT_FALSE(Files::TryRead((dir.Path() / "a/b/file").string() + std::string("\0.png", 5)));
    EXPECT_THROW(Files::Read(dir.Path() / "missing"), FileError);
    EXPECT_THROW(Files::Write("/dev/full", "no room"), FileError);
}

TEST(Files, ReplaceLeavesNoDraftBehindEvenWhenItFails) {
    const test::TempDir dir;
    dir.Write("file", "old and longer");
    dir.Write("folder/inside", "");
    Files::Replace(dir.Path() / "file", "new");
    EXPECT_THROW(Files::Replace(dir.Path() / "folder", "new"), FileError);

    EXPECT_EQ(dir.Read("file"), "new");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 2);
}

TEST(Files, BelowRefusesNamesThatLeaveTheFolder) {
    EXPECT_EQ(Files::Below("/data", "ui/a..b.pakx"), "/data/ui/a..b.pakx");
    for (const char* name : {"", "..", "../x", "a/../../x", "/etc/passwd", "..\\x", "a\\..\\..\\x", "a/..\\x"}) {
        EXPECT_FALSE(Files::Below("/data", name)) << name;
    }
}
