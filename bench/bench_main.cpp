#include "platform/render/sdl_memory_pool.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
    // SDL's heap as the game has it, which only works before SDL allocates.
    wm::SdlMemoryPool::install();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
