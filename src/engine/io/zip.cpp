/*
 * Reads zip archives through libzip and builds new ones in memory. A reader opens its archive over
 * a file, or over bytes that it keeps, and then answers by index: Read() gathers the pieces that
 * Stream() hands over, and Stream() first asks At() for the claimed size. MakeZip() goes the other
 * way. It adds the files to an archive over a memory source, closes the archive, which is when
 * libzip writes, and then reads that source back.
 */
#include "engine/io/zip.h"

#include <fmt/core.h>
#include <zip.h>

#include <array>

namespace engine {
namespace {

constexpr std::size_t kPieceSize = 32 * 1024;

/// 1 January 1980, the earliest date that an archive can hold.
constexpr zip_uint16_t kFixedDate = (1 << 5) | 1;

/// An archive without entries is its closing record alone.
constexpr std::string_view kClosingSignature = "PK\x05\x06";
constexpr std::size_t kClosingRecordSize = 22;

using Source = std::unique_ptr<zip_source_t, decltype(&zip_source_free)>;

// Owns the error record for calls made while there is no archive yet that could be asked for its
// own error.
class LibraryError {
public:
    LibraryError() { zip_error_init(&error); }
    LibraryError(const LibraryError&) = delete;
    LibraryError& operator=(const LibraryError&) = delete;
    ~LibraryError() { zip_error_fini(&error); }

    zip_error_t* Slot() { return &error; }
    [[noreturn]] void Throw() { throw ZipError(zip_error_strerror(&error)); }

private:
    zip_error_t error;
};

/// Takes over `source`, which may be null after a failure that `error` describes.
zip_t* OpenArchive(zip_source_t* source, int flags, LibraryError& error) {
    zip_t* archive = source ? zip_open_from_source(source, flags, error.Slot()) : nullptr;
    if (!archive) {
        // A failed open leaves the source with the caller, so it is released here. Freeing null
        // does nothing.
        zip_source_free(source);
        error.Throw();
    }
    return archive;
}

void AddFile(zip_t* archive, const ZipFile& file) {
    // The zero leaves the bytes with `file`, uncopied, so the files must stay alive until
    // zip_close() has read them.
    zip_source_t* source = zip_source_buffer(archive, file.bytes.data(), file.bytes.size(), 0);
    const zip_int64_t index = source ? zip_file_add(archive, file.name.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
    if (index < 0) {
        // A source that was added belongs to the archive, while a refused one still has to be
        // freed here.
        zip_source_free(source);
    }
    // Without a set time libzip would stamp the entry with the current one, and the same files
    // would give different bytes.
    if (index < 0 || zip_file_set_dostime(archive, static_cast<zip_uint64_t>(index), 0, kFixedDate, 0) != 0) {
        throw ZipError(fmt::format("{}: {}", file.name, zip_strerror(archive)));
    }
}

std::string ReadSource(zip_source_t* source) {
    zip_stat_t stat;
    if (zip_source_stat(source, &stat) != 0 || zip_source_open(source) != 0) {
        throw ZipError(zip_error_strerror(zip_source_error(source)));
    }
    std::string bytes(stat.size, '\0');
    const zip_int64_t count = zip_source_read(source, bytes.data(), bytes.size());
    zip_source_close(source);
    // A failed read gives -1, which differs from the size as well, so one comparison catches
    // failures and short reads.
    if (count != static_cast<zip_int64_t>(bytes.size())) {
        throw ZipError("the new archive cannot be read back");
    }
    return bytes;
}

}  // namespace

void ZipReader::Closer::operator()(zip* archive) const {
    zip_discard(archive);
}

ZipReader ZipReader::FromFile(const std::string& path) {
    LibraryError error;
    ZipReader reader;
    reader.archive.reset(OpenArchive(zip_source_file_create(path.c_str(), 0, -1, error.Slot()), ZIP_RDONLY, error));
    return reader;
}

ZipReader ZipReader::FromBytes(std::string bytes) {
    // The library takes no bytes at all for a new, empty archive.
    if (bytes.empty()) {
        throw ZipError("Not a zip archive");
    }
    LibraryError error;
    ZipReader reader;
    // On the heap the string keeps its address when the reader is moved. A short string held
    // directly would move its characters along, and the source would point at the old place.
    reader.bytes = std::make_unique<std::string>(std::move(bytes));
    zip_source_t* source = zip_source_buffer_create(reader.bytes->data(), reader.bytes->size(), 0, error.Slot());
    reader.archive.reset(OpenArchive(source, ZIP_RDONLY, error));
    return reader;
}

std::size_t ZipReader::Count() const {
    return static_cast<std::size_t>(zip_get_num_entries(archive.get(), 0));
}

ZipReader::Entry ZipReader::At(std::size_t index) const {
    zip_stat_t stat;
    // An index past the end fails here, which covers Stream() and Read() too, since both come
    // through At().
    if (zip_stat_index(archive.get(), index, ZIP_FL_ENC_RAW, &stat) != 0) {
        throw ZipError(zip_strerror(archive.get()));
    }
    return {stat.name, stat.size, stat.comp_size};
}

std::optional<std::size_t> ZipReader::Find(const std::string& name) const {
    const zip_int64_t index = zip_name_locate(archive.get(), name.c_str(), 0);
    return index < 0 ? std::nullopt : std::optional(static_cast<std::size_t>(index));
}

void ZipReader::Stream(std::size_t index, const std::function<void(std::string_view)>& sink) const {
    const Entry entry = At(index);
    const auto failure = [&](const char* reason) { return ZipError(fmt::format("{}: {}", entry.name, reason)); };

    const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen_index(archive.get(), index, 0), zip_fclose);
    if (!file) {
        throw failure(zip_strerror(archive.get()));
    }
    std::array<char, kPieceSize> piece;
    std::uint64_t left = entry.size;
    // Zero ends the loop. A negative count is true as well, so it enters the body and throws
    // there.
    while (const zip_int64_t count = zip_fread(file.get(), piece.data(), piece.size())) {
        if (count < 0) {
            throw failure(zip_file_strerror(file.get()));
        }
        const auto size = static_cast<std::size_t>(count);
        // Compared before the sink sees the piece: with 10 bytes claimed and 12 read, nothing of
        // this piece is handed over. Earlier pieces are already out when a later one fails.
        if (size > left) {
            throw failure("the entry is longer than it claims");
        }
        left -= size;
        sink({piece.data(), size});
    }
    if (left != 0) {
        throw failure("the entry is shorter than it claims");
    }
}

std::string ZipReader::Read(std::size_t index) const {
    // The claimed size is not trusted with an allocation.
    std::string data;
    Stream(index, [&](std::string_view piece) { data += piece; });
    return data;
}

std::string MakeZip(const std::vector<ZipFile>& files) {
    // The library writes nothing for an archive without entries.
    if (files.empty()) {
        std::string record(kClosingSignature);
        // The signature takes 4 bytes, and the other 18 are zero, which also states that there are
        // no entries.
        record.resize(kClosingRecordSize, '\0');
        return record;
    }

    LibraryError error;
    const Source target(zip_source_buffer_create(nullptr, 0, 0, error.Slot()), zip_source_free);
    if (!target) {
        error.Throw();
    }
    // The archive gives up one reference when it is closed or discarded. This second one lets
    // `target` outlive it, so that the result can be read.
    zip_source_keep(target.get());
    zip_t* archive = OpenArchive(target.get(), ZIP_TRUNCATE, error);
    try {
        for (const ZipFile& file : files) {
            AddFile(archive, file);
        }
        // A successful close frees the archive, but a failed one leaves it, and the handler below
        // discards it.
        if (zip_close(archive) != 0) {
            throw ZipError(zip_strerror(archive));
        }
    } catch (...) {
        zip_discard(archive);
        throw;
    }
    return ReadSource(target.get());
}

}  // namespace engine
