#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

namespace test {

/// How long a run of faults lasts and how it is chosen. CI runs the defaults; MIREL_FAULT_SEED picks another run and
/// MIREL_FAULT_ROUNDS makes it longer.
struct FaultRun {
    /// `rounds` unless the environment says otherwise.
    explicit FaultRun(int rounds);

    std::uint32_t seed;
    int rounds;
    /// What to put in a failure's message, so that the run can be repeated.
    std::string Describe() const;
};

/// Aborts the process with a message when Beat() has not been called for `seconds` of real time: a hang is a
/// failure with a reason, not a job that runs until CI gives up.
class Watchdog {
public:
    Watchdog(std::string what, double seconds);
    ~Watchdog();
    Watchdog(const Watchdog&) = delete;

    /// Sets what the failure message names as going on.
    void Beat(std::string doing = {});

private:
    void Watch();

    const std::string what;
    const double seconds;
    std::mutex mutex;
    std::condition_variable wake;
    std::string doing;
    std::uint64_t beats = 0;
    bool stopping = false;
    std::thread thread;
};

}  // namespace test
