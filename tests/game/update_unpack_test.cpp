/*
 * Zip archives are built in memory and unpacked into a temporary folder, and the outcome is read
 * back from progress, failure flag, log and disk. StartUnpack1 takes the path of an archive and
 * StartUnpack2 its bytes; both report a failure through Failed(), while Unpack throws. Extraction
 * already begins inside the starting call, so state can be checked before the first frame is
 * stepped. The writeFault hook is global, so a test that sets it also has to clear it.
 */
#include <gmock/gmock.h>

#include <fmt/format.h>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/io/files.h"
#include "engine/io/zip.h"
#include "game/update/unpack_zip.h"
#include "support/engine/harness.h"

namespace {

using engine::Ref;
using engine::ZipFile;

// The content letter repeats after 26 entries: entry 249 gets 249 % 26 = 15, a hundred times 'p'.
// There is no entry for the folder d/ itself, so the extraction has to make it.
std::vector<ZipFile> Numbered(int count) {
    std::vector<ZipFile> files;
    for (int i = 0; i < count; ++i) files.push_back({fmt::format("d/{:03}.txt", i), std::string(100, 'a' + i % 26)});
    return files;
}

class Unpacking : public testing::Test {
protected:
    // The name is fixed, so a path from an earlier call leads to the newest archive.
    std::string Archive(const std::vector<ZipFile>& files) const {
        return folder.Write("a.zip", engine::MakeZip(files));
    }
    // The slash at the end is needed where entry names are appended directly to this string.
    std::string Dir() const { return (folder.Path() / "out").string() + "/"; }
    bool Extracted(const std::string& name) const { return engine::Files::Exists(folder.Path() / "out" / name); }

    /// Steps until the extraction ends, and gives the frames that it took after the starting one.
    int Finish() const {
        // The limit turns a routine that never ends into a wrong count of 1000 instead of a
        // hanging test.
        int frames = 0;
        while (unpack->IsRunning() && frames < 1000) {
            test::Step();
            ++frames;
        }
        return frames;
    }

    test::TempDir folder;
    Ref<UnpackZip> unpack = UnpackZip::GetInstance(engine::SceneObject::Create("Holder"));
};

// The starting call writes d/000 to d/098 and stops before the 100th entry. One frame leads to the
// 200th and the next to the end, hence two frames for 250 entries.
TEST_F(Unpacking, AFileArchiveTakesAHundredEntriesAFrame) {
    EXPECT_EQ(UnpackZip::GetInstance(&unpack->Owner()), unpack);
    unpack->StartUnpack1(Archive(Numbered(250)), Dir());
    EXPECT_LT(unpack->Progress(), 1);
    EXPECT_EQ(unpack->CurFileName(), "d/098.txt") << "it waits before the 100th";
    EXPECT_EQ(Finish(), 2);
    EXPECT_EQ(unpack->Progress(), 1);
    EXPECT_FALSE(unpack->Failed());
    EXPECT_EQ(engine::Files::Read(folder.Path() / "out/d/249.txt"), std::string(100, 'a' + 249 % 26));

    // An empty archive, and one that only makes a folder, are done inside the call.
    unpack->StartUnpack1(Archive({}), Dir());
    EXPECT_FALSE(unpack->IsRunning());
    unpack->StartUnpack2(engine::MakeZip({{"empty/", ""}}), Dir());
    EXPECT_EQ(unpack->Progress(), 1);
    EXPECT_TRUE(engine::Files::FolderExists(folder.Path() / "out/empty"));
}

TEST_F(Unpacking, TheCountedVariantWaitsOnlyForLargeCounts) {
    const std::string archive = Archive(Numbered(120));
    // The last argument is the caller's count and need not match the 120 entries of the archive.
    // With 20 the routine is done before the call returns.
    unpack->StartRoutine(unpack->UnpackAsync(archive, Dir(), 20));
    EXPECT_EQ(Finish(), 0);
    EXPECT_EQ(unpack->Progress(), 1);

    unpack->StartRoutine(unpack->UnpackAsync(archive, Dir(), 100));
    EXPECT_FLOAT_EQ(unpack->Progress(), 0.02f) << "entries read over the count, before each entry";
    // 120 entries in 60 frames are two a frame, in line with the 2 / 100 read after the start.
    EXPECT_EQ(Finish(), 60);
}

TEST_F(Unpacking, EntriesThatLeadOutsideFailAndCreateNothing) {
    // Four ways out of the folder: directly, by way of a subfolder, with a backslash and by an
    // absolute path. The good entry comes last, to show that the file variant goes on after the
    // bad ones.
    const std::vector<ZipFile> files = {{"../outside.txt", "x"},
                                        {"a/../../outside.txt", "x"},
                                        {"..\\outside.txt", "x"},
                                        {"/tmp/abs.txt", "x"},
                                        {"kept.txt", "kept"}};
    test::LogCapture log;
    unpack->StartUnpack1(Archive(files), Dir());
    EXPECT_EQ(log.Count("leads outside"), 4);
    EXPECT_TRUE(unpack->Failed()) << "a skipped entry is reported";
    EXPECT_EQ(unpack->Progress(), 1);
    EXPECT_TRUE(Extracted("kept.txt"));
    EXPECT_FALSE(engine::Files::Exists(folder.Path() / "outside.txt"));
    EXPECT_FALSE(engine::Files::Exists("/tmp/abs.txt"));

    // The other variants stop at the first failure, or throw.
    unpack->SetProgress(0.5f);
    unpack->StartUnpack2(engine::MakeZip(files), Dir());
    EXPECT_TRUE(unpack->Failed());
    EXPECT_EQ(unpack->Progress(), 0) << "written bytes over the archive's length, before the entry";
    EXPECT_THROW(unpack->Unpack(Archive(files), Dir()), std::exception);
}

/// What the file layer was asked to change below the output folder, in order: the path and the bytes, 0 for opening,
/// making a folder or syncing.
std::vector<std::pair<std::string, std::size_t>> changes;

TEST_F(Unpacking, WhatWasExtractedIsOnTheDiskBeforeTheProgressReachesOne) {
    // Static, because the hook's lambda captures nothing and can reach only variables of static
    // storage.
    static std::string out;
    out = Dir();
    changes.clear();
    engine::Files::writeFault = [](const std::filesystem::path& path, std::size_t size) {
        if (path.string().starts_with(out)) changes.emplace_back(path.string(), size);
        return std::errc{};
    };
    unpack->StartUnpack1(Archive(Numbered(2)), Dir());
    engine::Files::writeFault = nullptr;

    ASSERT_EQ(unpack->Progress(), 1);
    using testing::Pair;
    EXPECT_THAT(changes, testing::ElementsAre(Pair(out, 0), Pair(out + "d", 0), Pair(out + "d/000.txt", 0),
                                              Pair(out + "d/000.txt", 100), Pair(out + "d/001.txt", 0),
                                              Pair(out + "d/001.txt", 100), Pair(out, 0)))
        << "the last is the sync";

    // A sync that fails leaves the archive unfinished, so that nothing marks it as extracted.
    engine::Files::writeFault = [](const std::filesystem::path& path, std::size_t) {
        return path == out ? std::errc::io_error : std::errc{};
    };
    test::LogCapture log;
    // The run before left the progress at 1, which would hide whether this one gets there.
    unpack->SetProgress(0);
    unpack->StartUnpack1(Archive({{"late.txt", "data"}}), Dir());
    engine::Files::writeFault = nullptr;
    EXPECT_TRUE(unpack->Failed());
    EXPECT_LT(unpack->Progress(), 1);
    EXPECT_TRUE(log.Has("cannot sync " + out));
}

TEST_F(Unpacking, ADamagedArchiveFailsAndKeepsItsProgress) {
    // A zip file keeps its directory at the end, so half of the bytes lack it and no entry can be
    // extracted.
    const std::string bytes = engine::MakeZip(Numbered(10));
    unpack->StartUnpack1(folder.Write("cut.zip", bytes.substr(0, bytes.size() / 2)), Dir());
    EXPECT_TRUE(unpack->Failed());
    EXPECT_FALSE(unpack->IsRunning());
    EXPECT_EQ(unpack->Progress(), 0);
    unpack->StartUnpack1((folder.Path() / "absent.zip").string(), Dir());
    EXPECT_TRUE(unpack->Failed());
}

}  // namespace
