#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

/// What a web request shares with the thread that moves its bytes.
struct Transfer {
    std::atomic<std::uint64_t> received = 0;
    /// 0 while unknown.
    std::atomic<std::uint64_t> expected = 0;
    std::atomic<bool> aborted = false;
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
/// Drops the transfers that are under way and ends the thread.
void Stop();

}  // namespace HttpThread
}  // namespace engine
