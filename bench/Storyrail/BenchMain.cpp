// The storyboard benchmarks' entry: runs them, then lets go of what they
// made while every library's statics still stand.
#include <benchmark/benchmark.h>

#include "LongStory.h"

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    storyrail_bench::TearDownFixtures();
    return 0;
}
