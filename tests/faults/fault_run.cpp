/*
 * Reads the settings of a fault run from the environment and watches for hangs from a second
 * thread. Beat() and the destructor change the shared state under the mutex, and Watch() compares
 * the beat count once per period.
 */
#include "fault_run.h"

#include <fmt/format.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace test {
namespace {

std::uint32_t FromEnvironment(const char* name, std::uint32_t otherwise) {
    const char* text = std::getenv(name);
    return text && *text ? static_cast<std::uint32_t>(std::strtoul(text, nullptr, 10)) : otherwise;
}

}  // namespace

FaultRun::FaultRun(int rounds)
    : seed(FromEnvironment("MIREL_FAULT_SEED", 20261229)),
      rounds(static_cast<int>(FromEnvironment("MIREL_FAULT_ROUNDS", static_cast<std::uint32_t>(rounds)))) {}

std::string FaultRun::Describe() const {
    return fmt::format("MIREL_FAULT_SEED={} MIREL_FAULT_ROUNDS={}", seed, rounds);
}

Watchdog::Watchdog(std::string what, double seconds)
    : what(std::move(what)), seconds(seconds), thread([this] { Watch(); }) {}

Watchdog::~Watchdog() {
    {
        // Set under the lock, so that Watch() cannot miss the wake-up between testing the flag and
        // going to sleep.
        const std::lock_guard guard(mutex);
        stopping = true;
    }
    wake.notify_all();
    thread.join();
}

void Watchdog::Beat(std::string now) {
    const std::lock_guard guard(mutex);
    ++beats;
    if (!now.empty()) doing = std::move(now);
}

void Watchdog::Watch() {
    std::unique_lock lock(mutex);
    std::uint64_t seen = beats;
    while (!wake.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return stopping; })) {
        // Only whole periods are compared, so a hang is noticed after one to almost two of them:
        // with 120 s, a last beat at 1 s aborts at 240 s.
        if (beats == seen) {
            std::fprintf(stderr, "%s hangs: no progress for %.0f s while %s\n", what.c_str(), seconds, doing.c_str());
            std::fflush(stderr);
            std::abort();
        }
        seen = beats;
    }
}

}  // namespace test
