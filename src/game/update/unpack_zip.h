#pragma once

#include <cstdint>
#include <string>

#include "engine/core/behaviour.h"

namespace engine {
class ZipReader;
}

/// Extracts a zip archive into a folder, spread over frames. An entry whose name leads outside the folder fails, and a
/// failed entry leaves no file behind. One component serves one extraction at a time.
class UnpackZip : public engine::Behaviour {
public:
    /// The object's extractor; one is added if it has none.
    static engine::Ref<UnpackZip> GetInstance(const engine::Ref<engine::SceneObject>& object);

    void StartUnpack1(std::string file, std::string dir);
    void StartUnpack2(std::string mbyte, std::string dir);

    /// A hundred entries a frame; it goes on after an entry that fails.
    engine::Routine UnpackAsync1(std::string file, std::string dir);
    /// The same from memory; it ends at the first failure.
    engine::Routine UnpackAsync2(std::string mbyte, std::string dir);
    /// About fifty frames for the `count` entries that are expected; it ends at the first failure.
    engine::Routine UnpackAsync(std::string file, std::string dir, int count);
    /// All at once; a failure throws.
    void Unpack(const std::string& file, const std::string& dir);

    bool IsRunning() const { return running; }
    /// Whether anything of the last extraction failed. The reasons are in the log.
    bool Failed() const { return failed; }

    /// 1 when an archive is done. It keeps its old value until the first entry of the next one is.
    float Progress() const { return progress; }
    void SetProgress(float value) { progress = value; }
    /// The last file entry that was begun.
    const std::string& CurFileName() const { return curFileName; }
    void SetCurFileName(std::string value) { curFileName = std::move(value); }
    // These two are the caller's to keep.
    std::int64_t HasUnPackCount() const { return hasUnPackCount; }
    void SetHasUnPackCount(std::int64_t value) { hasUnPackCount = value; }
    std::int64_t TotalUnPackCount() const { return totalUnPackCount; }
    void SetTotalUnPackCount(std::int64_t value) { totalUnPackCount = value; }

private:
    struct Plan;

    engine::Routine Run(Plan plan);
    engine::Routine ExtractAll(Plan plan);
    void ExtractEntry(const engine::ZipReader& archive, std::size_t index, const std::string& dir);
    void NoteFailure(const std::string& archive, const std::exception& error);

    float progress = 0;
    std::int64_t hasUnPackCount = 0;
    std::int64_t totalUnPackCount = 0;
    std::string curFileName;
    bool running = false;
    bool failed = false;
};
