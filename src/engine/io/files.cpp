/*
 * Reads and writes files through C streams. A failure becomes a FileError with the system's
 * reason, except in the calls that answer with a bool or an optional. Write, Append and Replace
 * share Put, which makes the folder, opens, stores and flushes; Writer uses the same Open and
 * Store but keeps its stream between calls. Through writeFault a test can make a step fail as the
 * system would.
 */
#include "engine/io/files.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <memory>

#include "engine/core/frame.h"

namespace engine::Files {
namespace {

namespace fs = std::filesystem;

using OpenFile = std::unique_ptr<std::FILE, Writer::Closer>;

std::error_code LastError() {
    return {errno, std::generic_category()};
}

// The default reason is read from errno at the call, so nothing that may change errno can stand
// between the failed step and Fail.
[[noreturn]] void Fail(std::string_view action, const fs::path& path, std::error_code reason = LastError()) {
    throw FileError(fmt::format("cannot {} {}: {}", action, path.string(), reason.message()));
}

/// A fault struck into a run ends with it.
void Forget() {
    writeFault = nullptr;
}

const Frame::System forget{Frame::Phase::Restart, &Forget};

std::errc Fault(const fs::path& path, std::size_t size) {
    // Loaded once: a second read could find null if another thread had cleared it after the check.
    const auto fault = writeFault.load();
    return fault ? fault(path, size) : std::errc{};
}

void CheckFault(std::string_view action, const fs::path& path, std::size_t size) {
    if (const std::errc reason = Fault(path, size); reason != std::errc{}) {
        Fail(action, path, std::make_error_code(reason));
    }
}

OpenFile Open(const fs::path& path, const char* mode) {
    // The system would stop at a NUL and open another file than the one named.
    if (path.native().find('\0') != std::string::npos) {
        // c_str ends at the NUL, so the message shows the name only up to there.
        Fail("open", path.c_str(), std::make_error_code(std::errc::invalid_argument));
    }
    // Only the modes that write ("w", "a") ask for a fault; reading never does.
    if (mode[0] != 'r') CheckFault("open", path, 0);
    OpenFile file(std::fopen(path.c_str(), mode));
    if (!file) Fail("open", path);
    return file;
}

void Store(std::FILE* file, const fs::path& path, std::string_view bytes) {
    // Empty content asks for no fault and writes nothing, yet the file exists, as Open has already
    // made it.
    if (!bytes.empty()) CheckFault("write", path, bytes.size());
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) Fail("write", path);
}

OpenFile Put(const fs::path& path, const char* mode, std::string_view bytes) {
    if (path.has_parent_path()) MakeFolder(path.parent_path());
    OpenFile file = Open(path, mode);
    Store(file.get(), path, bytes);
    // Small writes wait in the stream's buffer until here. A full disk must show now, since Closer
    // ignores what fclose returns.
    if (std::fflush(file.get()) != 0) Fail("write", path);
    return file;
}

}  // namespace

bool Exists(const fs::path& path) {
    std::error_code ignored;
    return fs::is_regular_file(path, ignored);
}

bool FolderExists(const fs::path& path) {
    std::error_code ignored;
    return fs::is_directory(path, ignored);
}

std::string Read(const fs::path& path) {
    const OpenFile file = Open(path, "rb");
    std::error_code error;
    const auto size = fs::file_size(path, error);
    if (error) Fail("read", path, error);

    std::string bytes(size, '\0');
    // Keeps only what was read, so a file that shrank after its size was taken gives a shorter
    // string, not trailing zeros.
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file.get()));
    if (std::ferror(file.get())) Fail("read", path);
    return bytes;
}

std::optional<std::string> TryRead(const fs::path& path) {
    try {
        return Read(path);
    } catch (const FileError&) {
        return std::nullopt;
    }
}

void Write(const fs::path& path, std::string_view bytes) {
    Put(path, "wb", bytes);
}

void Append(const fs::path& path, std::string_view bytes) {
    Put(path, "ab", bytes);
}

void Replace(const fs::path& path, std::string_view bytes) {
    static std::atomic<unsigned> serial = 0;
    fs::path draft = path;
    // The draft lies beside the target, as a rename works only within one file system. Process id
    // and serial keep writers apart: in process 42, data.bin gets data.bin.42-0.tmp, then
    // data.bin.42-1.tmp if no other file came between.
    draft += fmt::format(".{}-{}.tmp", getpid(), serial++);
    try {
        const OpenFile file = Put(draft, "wb", bytes);
        // The bytes must reach the disk before the name points at them, or a power cut could leave
        // the name on incomplete content.
        if (fsync(fileno(file.get())) != 0) Fail("write", path);
        if (std::rename(draft.c_str(), path.c_str()) != 0) Fail("replace", path);
    } catch (const FileError&) {
        Remove(draft);
        throw;
    }
}

void Writer::Closer::operator()(std::FILE* file) const {
    std::fclose(file);
}

Writer::Writer(const fs::path& path) : path(path), file(Open(path, "wb")) {}

void Writer::Write(std::string_view bytes) {
    if (!file) Fail("write", path, std::make_error_code(std::errc::bad_file_descriptor));
    Store(file.get(), path, bytes);
}

void Writer::Close() {
    if (!file) return;
    const bool flushed = std::fflush(file.get()) == 0;
    // The pointer is released because fclose ends the stream even when it fails; Closer would
    // otherwise close it twice. It is null from here on, so a later Write throws and a later Close
    // does nothing.
    const bool closed = std::fclose(file.release()) == 0;
    if (!flushed || !closed) Fail("write", path);
}

void MakeFolder(const fs::path& path) {
    if (!FolderExists(path)) CheckFault("make the folder", path, 0);
    std::error_code error;
    fs::create_directories(path, error);
    if (error) Fail("make the folder", path, error);
}

void SyncFileSystemOf(const fs::path& folder) {
    CheckFault("sync", folder, 0);
    const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) Fail("sync", folder);
    const bool synced = syncfs(descriptor) == 0;
    // Saved at once, since close may change errno.
    const std::error_code reason = LastError();
    close(descriptor);
    if (!synced) Fail("sync", folder, reason);
}

void Move(const fs::path& from, const fs::path& to) {
    CheckFault("move", from, 0);
    // A target on another file system fails, as a rename does not copy.
    std::error_code error;
    fs::rename(from, to, error);
    if (error) Fail("move", from, error);
}

bool Remove(const fs::path& path) {
    std::error_code ignored;
    // Folders and missing files stop at the first test, before any fault is asked for. A failure
    // gives false, never an exception.
    return Exists(path) && Fault(path, 0) == std::errc{} && fs::remove(path, ignored);
}

std::optional<fs::path> Below(const fs::path& folder, std::string_view relative) {
    if (relative.empty() || relative.find('\0') != std::string_view::npos) return std::nullopt;
    const fs::path name(relative);
    // Joining with an absolute path would drop `folder` altogether.
    if (name.has_root_path()) return std::nullopt;
    // Names made on another system may separate with backslashes too.
    for (std::string_view rest = relative; !rest.empty();) {
        // Takes one segment per turn, the last reaching to the end. "a\..\b" is refused at its
        // second segment, while "a..b" passes, as only a whole segment is compared.
        const std::size_t end = std::min(rest.find_first_of("/\\"), rest.size());
        if (rest.substr(0, end) == "..") return std::nullopt;
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    return folder / name;
}

}  // namespace engine::Files
