#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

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

/// Whether there was a file and it is gone now.
bool Remove(const std::filesystem::path& path);

/// The path of `relative` below `folder`, for names that come from outside.
/// None when the name is empty or absolute, holds a NUL, or has a ".." segment (split at slashes and backslashes).
std::optional<std::filesystem::path> Below(const std::filesystem::path& folder, std::string_view relative);

}  // namespace Files
}  // namespace engine
