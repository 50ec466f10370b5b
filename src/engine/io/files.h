#pragma once

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace engine {

/// Names the file and the system's reason.
class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Whole files as byte strings. Safe on any thread. Writing makes missing folders and throws FileError when it fails.
namespace Files {

/// True for a file, false for a folder.
bool Exists(const std::filesystem::path& path);
bool FolderExists(const std::filesystem::path& path);

/// Throws FileError for a file that is missing or unreadable.
std::string Read(const std::filesystem::path& path);
std::optional<std::string> TryRead(const std::filesystem::path& path);

void Write(const std::filesystem::path& path, std::string_view bytes);
void Append(const std::filesystem::path& path, std::string_view bytes);

/// Whenever the process dies, the file holds either its old bytes or all of the new ones.
void Replace(const std::filesystem::path& path, std::string_view bytes);

void MakeFolder(const std::filesystem::path& path);

/// Puts all that was written to the file system that holds `folder` on its disk, so that it survives a power cut; one
/// call does for many files what syncing each would do far more slowly.
void SyncFileSystemOf(const std::filesystem::path& folder);

/// Renames a file or folder; an existing `to` is replaced.
void Move(const std::filesystem::path& from, const std::filesystem::path& to);

/// Whether there was a file and it is gone now.
bool Remove(const std::filesystem::path& path);

/// A file written piece by piece, for what is too large to hold whole. Throws FileError as Write does.
class Writer {
public:
    explicit Writer(const std::filesystem::path& path);
    void Write(std::string_view bytes);
    /// Throws unless every byte has reached the file.
    void Close();

    struct Closer {
        void operator()(std::FILE* file) const;
    };

private:
    std::filesystem::path path;
    std::unique_ptr<std::FILE, Closer> file;
};

/// For tests of a full disk or a read-only folder: while set, each change to the file system asks it first, with the
/// path and the number of bytes (0 for opening a file to write, syncing, making a folder, moving or removing), and
/// fails with the reason that it gives, unless that is the empty one.
inline std::atomic<std::errc (*)(const std::filesystem::path&, std::size_t)> writeFault = nullptr;

/// The path of `relative` below `folder`, for names that come from outside.
/// None when the name is empty or absolute, holds a NUL, or has a ".." segment (split at slashes and backslashes).
std::optional<std::filesystem::path> Below(const std::filesystem::path& folder, std::string_view relative);

}  // namespace Files
}  // namespace engine
