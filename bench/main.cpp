#include <benchmark/benchmark.h>

#include "battle_bench.h"
#include "engine/core/frame.h"

int main(int argc, char** argv) {
    bench::RegisterBattle();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    engine::Frame::Shutdown();
}
