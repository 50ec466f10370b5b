/*
 * Runs the benchmarks the command line selects; unknown arguments end it with 2 first.
 */
#include <benchmark/benchmark.h>

#include "engine/core/frame.h"

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    engine::Frame::Shutdown();
}
