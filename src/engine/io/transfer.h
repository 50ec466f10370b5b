#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace engine {

/// What a web request shares with the thread that moves its bytes.
struct Transfer {
    std::atomic<std::uint64_t> received = 0;
    /// 0 while unknown.
    std::atomic<std::uint64_t> expected = 0;
    std::atomic<bool> aborted = false;
    /// An answer longer than this fails as soon as it is; set before the transfer starts.
    std::optional<std::uint64_t> mostBytes;
    /// Set last. What follows belongs to the moving thread until then, and to the main thread afterwards.
    std::atomic<bool> finished = false;

    std::string bytes;
    std::string error;
    int status = 0;
    bool notFound = false;
};

/// The one thread that carries out all HTTP transfers and keeps their connections for reuse. Called on the main thread.
namespace HttpThread {

/// Starts the thread if it is not running.
void Fetch(std::string url, std::shared_ptr<Transfer> transfer);
/// Has it look for aborted transfers at once.
void Wake();
/// The error of an answer longer than `mostBytes`.
std::string TooLongError(std::uint64_t mostBytes);
/// Drops the transfers that are under way and ends the thread.
void Stop();

}  // namespace HttpThread
}  // namespace engine
