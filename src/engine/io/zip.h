#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct zip;

namespace engine {

class ZipError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Reads the entries of a zip archive. Whatever is missing or damaged throws `ZipError`.
class ZipReader {
public:
    struct Entry {
        /// As stored, so it may lead anywhere. A folder's name ends in "/".
        std::string name;
        std::uint64_t size = 0;
        std::uint64_t compressedSize = 0;
    };

    static ZipReader FromFile(const std::string& path);
    static ZipReader FromBytes(std::string bytes);

    std::size_t Count() const;
    Entry At(std::size_t index) const;
    std::optional<std::size_t> Find(const std::string& name) const;

    /// Hands the entry's data to `sink` piece by piece, and never more than the size that the entry claims.
    void Stream(std::size_t index, const std::function<void(std::string_view)>& sink) const;
    std::string Read(std::size_t index) const;

private:
    struct Closer {
        void operator()(zip* archive) const;
    };

    ZipReader() = default;

    std::unique_ptr<std::string> bytes;
    std::unique_ptr<zip, Closer> archive;
};

struct ZipFile {
    std::string name;
    std::string bytes;
};

/// The bytes of an archive with these files in this order. The same files always give the same bytes.
std::string MakeZip(const std::vector<ZipFile>& files);

}  // namespace engine
