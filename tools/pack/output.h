#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace pack {

/// The bytes of a folder's files, by their paths below it.
using Folder = std::map<std::string, std::string>;

/// A folder that is written beside its target and takes the target's place only when it is whole.
class StagedFolder {
public:
    /// Since the target is replaced, it must be absent, empty, or hold the file `marker`, as earlier output does.
    StagedFolder(const std::filesystem::path& target, const Folder& files, std::string_view marker);
    StagedFolder(const StagedFolder&) = delete;
    ~StagedFolder();

    void Commit();

private:
    void RemoveStage() const;

    std::filesystem::path target;
    std::filesystem::path stage;
};

/// Whether the two are the same folder or one lies inside the other.
bool Overlap(const std::filesystem::path& a, const std::filesystem::path& b);

}  // namespace pack
