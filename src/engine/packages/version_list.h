#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// The list of a content folder's files, which the packer writes and the hot update compares: one line
/// "name,md5,size" for each file.
namespace engine::VersionList {

inline constexpr std::string_view kFileName = "versionAssetMD5.txt";

struct Entry {
    /// The file's path below the content folder.
    std::string name;
    /// Lower-case hexadecimal.
    std::string md5;
    std::int32_t size = 0;
    /// The line as it was read, without its line feed.
    std::string line;
};

/// A line that is not an entry.
struct BadLine {
    /// From 1.
    int number = 0;
    std::string line;
};

struct Parsed {
    /// In the order of their lines; a name may come more than once.
    std::vector<Entry> entries;
    /// The lines that were left out: not three fields, or a size that is no 32-bit integer. Blank lines are no entries
    /// and not bad either.
    std::vector<BadLine> badLines;
};

Parsed Parse(std::string_view text);

/// False for a name that would break its line apart.
bool CanList(std::string_view name);

/// The line, with its line feed, for a file with these bytes.
std::string Line(std::string_view name, std::string_view bytes);

}  // namespace engine::VersionList
