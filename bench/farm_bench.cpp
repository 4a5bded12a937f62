// The farm scene under monkey input: logic plus physics per frame, and the same frames drawn by
// the software renderer at 1280x720. Prints "farm_frame_us p50=... p99=..." for each.

#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/input/monkey_input.h"
#include "platform/render/atlas_library.h"
#include "platform/render/offscreen_render_backend.h"
#include "platform/render/render_system.h"
#include "platform/runtime/runtime.h"

#include "built_resources.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace {

using namespace wm;

double percentile(std::vector<double> v, double q) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, std::size_t(q * double(v.size())))];
}

void runFarm(benchmark::State& state, bool draw) {
    if (!bench::pointAtBuiltResources("GameScene1Farm.json")) {
        state.SkipWithError("no built resources with the farm scene");
        return;
    }
    Log::setStderrLevel(LogLevel::Warning);
    Application::setScreenSize(1280, 720);
    AtlasLibrary::instance().loadAll(Resources::root() / "atlases");
    auto backend = draw ? OffscreenRenderBackend::create(1280, 720) : nullptr;
    Runtime runtime;
    if (auto* render = runtime.system<RenderSystem>(); render && backend)
        render->setBackend(backend.get());
    if (!runtime.scenes().loadFirstScene("GameScene1Farm")) {
        state.SkipWithError("the farm scene did not load");
        return;
    }
    MonkeyInput monkey(42, 1280, 720);
    for (int i = 0; i < 60; ++i) runtime.frame(1.0 / 60); // settle on the ground
    std::vector<double> us;
    for (auto _ : state) {
        monkey.feed(runtime.input());
        auto t = std::chrono::steady_clock::now();
        runtime.frame(1.0 / 60);
        us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t)
                         .count());
        // The monkey would leave the farm with the back key; stay for the measurement.
        if (runtime.scenes().activeSceneName() != "GameScene1Farm")
            runtime.scenes().loadSceneAsync("GameScene1Farm");
    }
    if (us.empty()) return;
    std::printf("farm_frame_us%s p50=%.0f p99=%.0f\n", draw ? "_with_render" : "",
                percentile(us, 0.5), percentile(us, 0.99));
    state.counters["p50_us"] = percentile(us, 0.5);
    state.counters["p99_us"] = percentile(us, 0.99);
}

void BM_FarmFrameLogicAndPhysics(benchmark::State& state) { runFarm(state, false); }
BENCHMARK(BM_FarmFrameLogicAndPhysics)->Iterations(2000)->Unit(benchmark::kMicrosecond);

void BM_FarmFrameWithRender(benchmark::State& state) { runFarm(state, true); }
BENCHMARK(BM_FarmFrameWithRender)->Iterations(300)->Unit(benchmark::kMicrosecond);

} // namespace
