/*
 * Writes a folder in two steps, so that the target changes only once all files are written. The
 * constructor fills a stage folder beside the target, Commit swaps it in by renaming, and the
 * destructor removes what is left, including the replaced content.
 */
#include "pack/output.h"

#include <fmt/core.h>

#include <algorithm>
#include <optional>

#include "engine/io/files.h"

namespace pack {
namespace {

namespace fs = std::filesystem;

/// Absolute, with links followed and without a closing "/".
fs::path Resolved(const fs::path& folder) {
    // Appending an empty name adds a closing "/" if there is none, and parent_path takes it off,
    // so "out" and "out/" give the same path.
    return (fs::weakly_canonical(fs::absolute(folder)) / "").parent_path();
}

}  // namespace

StagedFolder::StagedFolder(const fs::path& folder, const Folder& files, std::string_view marker)
    : target(Resolved(folder)), stage(target.string() + ".packing") {
    if (fs::exists(target) && !(fs::is_directory(target) && fs::is_empty(target)) && !fs::exists(target / marker)) {
        throw std::runtime_error(fmt::format("{}: it is not the packer's own, so it is left alone", target.string()));
    }
    RemoveStage();
    try {
        for (const auto& [name, bytes] : files) {
            const std::optional<fs::path> path = engine::Files::Below(stage / "new", name);
            if (!path) throw std::runtime_error(fmt::format("{}: the name leads outside the folder", name));
            engine::Files::Write(*path, bytes);
        }
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the stage is
        // removed here.
        RemoveStage();
        throw;
    }
}

StagedFolder::~StagedFolder() {
    RemoveStage();
}

void StagedFolder::Commit() {
    const bool replaces = fs::exists(target);
    if (replaces) fs::rename(target, stage / "old");
    try {
        fs::rename(stage / "new", target);
    } catch (...) {
        // Puts the previous content back before the error goes on to the caller.
        if (replaces) fs::rename(stage / "old", target);
        throw;
    }
}

void StagedFolder::RemoveStage() const {
    std::error_code ignored;
    // The error code keeps a failed removal from throwing out of the destructor.
    fs::remove_all(stage, ignored);
}

bool Overlap(const fs::path& a, const fs::path& b) {
    const fs::path first = Resolved(a);
    const fs::path second = Resolved(b);
    // Compares whole path components: "a/b" overlaps "a/b/c" but not "a/bc". Equal folders overlap
    // too.
    const auto [left, right] = std::mismatch(first.begin(), first.end(), second.begin(), second.end());
    return left == first.end() || right == second.end();
}

}  // namespace pack
