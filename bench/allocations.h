#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

namespace bench {

/// Counts this thread's calls of operator new while it lives, and reports them for each iteration as "allocations".
/// Make one just before the timed loop.
class AllocationCounter {
public:
    explicit AllocationCounter(benchmark::State& state);
    ~AllocationCounter();

private:
    benchmark::State& state;
    std::uint64_t before;
};

}  // namespace bench
