/*
 * Extracts a zip archive, from a file or from memory, entry by entry into a folder, and reports
 * through fields that callers poll. The asynchronous variants fill a Plan and hand it to Run,
 * which awaits ExtractAll and turns an exception into the failed flag and a log line. ExtractAll
 * walks the entries, pauses between frames as the plan says and leaves the writing to
 * ExtractEntry. Unpack drives ExtractAll without Run, so it leaves both flags alone and lets
 * exceptions through.
 */
#include "game/update/unpack_zip.h"

#include <optional>

#include "engine/core/class_info.h"
#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/zip.h"

using namespace engine;

MIREL_REGISTER(UnpackZip);

namespace {

constexpr int kEntriesPerFrame = 100;
constexpr int kFramesForCountedArchive = 50;

}  // namespace

/// All that the variants differ in.
struct UnpackZip::Plan {
    enum class Measure { None, CompressedBytes, WrittenBytes, Entries };

    std::string dir;
    std::string file;
    /// The archive itself, in place of a file.
    std::optional<std::string> bytes;
    Measure measure = Measure::None;
    int expectedEntries = 0;
    /// 0 never waits.
    int entriesPerFrame = 0;
    bool skipsFailedEntries = false;
};

Ref<UnpackZip> UnpackZip::GetInstance(const Ref<SceneObject>& object) {
    return object->GetOrAddComponent<UnpackZip>();
}

void UnpackZip::StartUnpack1(std::string file, std::string dir) {
    StartRoutine(UnpackAsync1(std::move(file), std::move(dir)));
}

void UnpackZip::StartUnpack2(std::string mbyte, std::string dir) {
    StartRoutine(UnpackAsync2(std::move(mbyte), std::move(dir)));
}

Routine UnpackZip::UnpackAsync1(std::string file, std::string dir) {
    return Run({.dir = dir,
                .file = file,
                .measure = Plan::Measure::CompressedBytes,
                .entriesPerFrame = kEntriesPerFrame,
                .skipsFailedEntries = true});
}

Routine UnpackZip::UnpackAsync2(std::string mbyte, std::string dir) {
    return Run({.dir = dir,
                .bytes = std::move(mbyte),
                .measure = Plan::Measure::WrittenBytes,
                .entriesPerFrame = kEntriesPerFrame});
}

// The pace follows from the count: 120 expected entries give 120 / 50 = 2 a frame. Below 50 the
// division gives 0, and the archive is extracted without a pause.
Routine UnpackZip::UnpackAsync(std::string file, std::string dir, int count) {
    return Run({.dir = dir,
                .file = file,
                .measure = Plan::Measure::Entries,
                .expectedEntries = count,
                .entriesPerFrame = count / kFramesForCountedArchive});
}

void UnpackZip::Unpack(const std::string& file, const std::string& dir) {
    // With no pace in the plan ExtractAll never suspends, so this one step runs it to its end.
    ExtractAll({.dir = dir, .file = file}).Step();
}

Routine UnpackZip::Run(Plan plan) {
    running = true;
    failed = false;
    // Taken before the plan is moved away, since the failure message below still needs it.
    const std::string archive = plan.bytes ? "the archive in memory" : plan.file;
    Routine extraction = ExtractAll(std::move(plan));
    try {
        co_await std::move(extraction);
        // Skipped entries do not prevent this, so 1 means that the end was reached; Failed() tells
        // whether anything was lost on the way.
        progress = 1;
    } catch (const std::exception& error) {
        NoteFailure(archive, error);
    }
    running = false;
}

Routine UnpackZip::ExtractAll(Plan plan) {
    using Measure = Plan::Measure;
    Files::MakeFolder(plan.dir);
    // The size must be read before the next statement moves the bytes out. The optional stays
    // engaged after that move, so it still tells the two sources apart further down.
    const auto length = static_cast<float>(plan.bytes ? plan.bytes->size() : std::filesystem::file_size(plan.file));
    const ZipReader archive =
        plan.bytes ? ZipReader::FromBytes(std::move(*plan.bytes)) : ZipReader::FromFile(plan.file);

    std::uint64_t compressed = 0;
    std::uint64_t written = 0;
    for (std::size_t index = 0; index < archive.Count(); ++index) {
        const std::size_t number = index + 1;
        if (plan.measure == Measure::WrittenBytes) progress = static_cast<float>(written) / length;
        if (plan.measure == Measure::Entries && plan.expectedEntries > 0) {
            progress = static_cast<float>(number) / static_cast<float>(plan.expectedEntries);
        }
        // The pause comes before the entry is extracted: at 100 a frame, the first frame handles
        // entries 1 to 99 and the next one 100 to 199.
        if (plan.entriesPerFrame > 0 && number % plan.entriesPerFrame == 0) co_await NextFrame{};

        try {
            ExtractEntry(archive, index, plan.dir);
        } catch (const std::exception& error) {
            if (!plan.skipsFailedEntries) throw;
            NoteFailure(plan.bytes ? "the archive in memory" : plan.file, error);
            // A skipped entry adds nothing to the sums, so progress does not advance for it.
            continue;
        }
        compressed += archive.At(index).compressedSize;
        written += archive.At(index).size;
        if (plan.measure == Measure::CompressedBytes) progress = static_cast<float>(compressed) / length;
    }
    // The stage marks the archives as extracted once they are done, and no later start reads the files back, so they
    // are on the disk before that mark can be. A failed sync leaves the archive unfinished.
    Files::SyncFileSystemOf(plan.dir);
}

void UnpackZip::ExtractEntry(const ZipReader& archive, std::size_t index, const std::string& dir) {
    const std::string name = archive.At(index).name;
    const std::optional<std::filesystem::path> path = Files::Below(dir, name);
    if (!path) throw ZipError(fmt::format("the entry '{}' leads outside its folder", name));
    Files::MakeFolder(path->parent_path());
    // A name that ends in a slash stands for a folder: nothing is written, and curFileName keeps
    // the last file.
    if (name.ends_with('/')) return;

    curFileName = name;
    try {
        Files::Writer out(*path);
        archive.Stream(index, [&](std::string_view chunk) { out.Write(chunk); });
        out.Close();
    } catch (...) {
        // The writer's scope has ended by the time this handler runs, so it is gone before its
        // partial file is removed.
        Files::Remove(*path);
        throw;
    }
}

void UnpackZip::NoteFailure(const std::string& archive, const std::exception& error) {
    failed = true;
    Log::Error("Unpacking failed: {}: {}", archive, error.what());
}
