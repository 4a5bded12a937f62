// A headless frame as tests, screenshots and `meadow --headless` draw it: the farm, no input,
// logic, physics and the software renderer at 1280x720 into memory. Prints
// "headless_frame_us p50=... p99=... minor_faults_per_frame=...": the faults stay near zero
// while SDL's scratch surfaces reuse the pool's blocks instead of fresh pages.

#include "built_resources.h"
#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/render/atlas_library.h"
#include "platform/render/offscreen_render_backend.h"
#include "platform/render/render_system.h"
#include "platform/render/sdl_memory_pool.h"
#include "platform/runtime/runtime.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <sys/resource.h>
#include <vector>

namespace {

using namespace wm;

double percentile(std::vector<double> v, double q) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, std::size_t(q * double(v.size())))];
}

long minorFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

void BM_HeadlessFarmFrame(benchmark::State& state) {
    if (!bench::prepareScene(state, "GameScene1Farm", LogLevel::Warning)) return;
    auto backend = OffscreenRenderBackend::create(1280, 720);
    Runtime runtime;
    if (auto* render = runtime.system<RenderSystem>(); render && backend)
        render->setBackend(backend.get());
    if (!backend || !runtime.scenes().loadFirstScene("GameScene1Farm")) {
        state.SkipWithError("the farm scene did not load");
        return;
    }
    for (int i = 0; i < 60; ++i)
        runtime.frame(1.0 / 60); // first uploads, settling on the ground
    std::vector<double> us;
    long faults = minorFaults();
    for (auto _ : state) {
        auto t = std::chrono::steady_clock::now();
        runtime.frame(1.0 / 60);
        SdlMemoryPool::instance().trim(); // as the host does
        us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t)
                         .count());
    }
    if (us.empty()) return;
    double perFrame = double(minorFaults() - faults) / double(us.size());
    std::printf("headless_frame_us p50=%.0f p99=%.0f minor_faults_per_frame=%.1f\n",
                percentile(us, 0.5), percentile(us, 0.99), perFrame);
    state.counters["p50_us"] = percentile(us, 0.5);
    state.counters["p99_us"] = percentile(us, 0.99);
    state.counters["faults_per_frame"] = perFrame;
}
BENCHMARK(BM_HeadlessFarmFrame)->Iterations(600)->Unit(benchmark::kMicrosecond);

} // namespace
