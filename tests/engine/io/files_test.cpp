/*
 * Checks reading, writing, replacing and streaming of files against real temporary folders,
 * including what remains on disk after a failure. Failures come from three sources: paths that
 * cannot work, the device /dev/full, and the static hook Files::writeFault.
 */
#include "engine/io/files.h"

#include <gmock/gmock.h>

#include "support/engine/harness.h"

using namespace engine;

TEST(Files, KeepsEveryByteAndMakesFolders) {
    const test::TempDir dir;
    // Five bytes with a zero, a line end and an invalid UTF-8 byte, which a text mode or a C
    // string would change or cut.
    const std::string bytes("a\0\r\n\xFF", 5);
    Files::Write(dir.Path() / "a/b/file", bytes);
    Files::Append(dir.Path() / "a/b/file", bytes);
    EXPECT_EQ(Files::Read(dir.Path() / "a/b/file"), bytes + bytes);

    EXPECT_FALSE(Files::TryRead(dir.Path() / "a"));
    // A C call would stop at the zero byte and open the existing file, so the name must be refused
    // as a whole.
    EXPECT_FALSE(Files::TryRead((dir.Path() / "a/b/file").string() + std::string("\0.png", 5)));
    EXPECT_THROW(Files::Read(dir.Path() / "missing"), FileError);
    // On Linux /dev/full can be opened, but writing to it fails for lack of space.
    EXPECT_THROW(Files::Write("/dev/full", "no room"), FileError);
}

TEST(Files, ReplaceLeavesNoDraftBehindEvenWhenItFails) {
    const test::TempDir dir;
    dir.Write("file", "old and longer");
    dir.Write("folder/inside", "");
    Files::Replace(dir.Path() / "file", "new");
    EXPECT_THROW(Files::Replace(dir.Path() / "folder", "new"), FileError);

    EXPECT_EQ(dir.Read("file"), "new");
    // Just "file" and "folder" remain, so neither the replacement that worked nor the one that
    // failed left a draft.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 2);
}

TEST(Files, BelowRefusesNamesThatLeaveTheFolder) {
    // Two dots inside a longer name do not climb, so this one is accepted.
    EXPECT_EQ(Files::Below("/data", "ui/a..b.pakx"), "/data/ui/a..b.pakx");
    // A backslash counts as a separator on each platform. The last name is refused although it
    // would lead back to x inside the folder.
    for (const char* name : {"", "..", "../x", "a/../../x", "/etc/passwd", "..\\x", "a\\..\\..\\x", "a/..\\x"}) {
        EXPECT_FALSE(Files::Below("/data", name)) << name;
    }
}

TEST(Files, AWriterStoresItsPiecesAndReportsAFullDisk) {
    const test::TempDir dir;
    Files::Writer writer(dir.Path() / "pieces");
    writer.Write("one ");
    writer.Write("");
    writer.Write("two");
    writer.Close();
    EXPECT_EQ(dir.Read("pieces"), "one two");

    Files::Writer full("/dev/full");
    // The stream may hold the bytes until it is closed.
    EXPECT_THROW(
        {
            full.Write(std::string(1 << 16, 'x'));
            full.Close();
        },
        FileError);
}

TEST(Files, AWriteFaultFailsEveryChangeWithItsReasonAndKeepsTheOldBytes) {
    const test::TempDir dir;
    dir.Write("kept", "old");
    // The hook is a plain function, so the folder it strikes lives outside it.
    static std::filesystem::path struck;
    struck = dir.Path();
    Files::writeFault = [](const std::filesystem::path& path, std::size_t) {
        // An empty errc lets the change through, so paths outside the struck folder still work.
        return path.string().starts_with(struck.string()) ? std::errc::read_only_file_system : std::errc{};
    };
    EXPECT_THAT([&] { Files::Replace(dir.Path() / "kept", "new"); },
                testing::ThrowsMessage<FileError>(testing::HasSubstr("Read-only file system")));
    EXPECT_THROW(Files::Write(dir.Path() / "new", ""), FileError) << "opening to write is a change";
    EXPECT_THROW(Files::MakeFolder(dir.Path() / "folder"), FileError);
    EXPECT_THROW(Files::Writer(dir.Path() / "piece"), FileError);
    EXPECT_FALSE(Files::Remove(dir.Path() / "kept"));
    EXPECT_EQ(Files::Read(dir.Path() / "kept"), "old") << "reading goes on";
    // The hook is static and would go on to fail the writes of later tests.
    Files::writeFault = nullptr;

    // Only "kept" is there: the refused calls made no file, folder or draft.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
    Files::Replace(dir.Path() / "kept", "new");
    EXPECT_EQ(dir.Read("kept"), "new");
}
