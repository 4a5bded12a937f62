// Start-up to the first drawn frame of "Menu" (atlases, runtime, scene, one frame at 1280x720
// with the software renderer), and a scene switch Menu -> SceneSelector. The process's own
// launch (loading the executable) is not included; `hyperfine 'meadow --headless --frames 1'`
// measures that.

#include "built_resources.h"
#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/render/atlas_library.h"
#include "platform/render/offscreen_render_backend.h"
#include "platform/render/render_system.h"
#include "platform/runtime/runtime.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <filesystem>

namespace {

using namespace wm;
using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

void BM_StartupAndSceneSwitch(benchmark::State& state) {
    if (!bench::pointAtBuiltResources("Menu.json")) {
        state.SkipWithError("no built resources");
        return;
    }
    Log::setStderrLevel(LogLevel::Warning);
    Application::setScreenSize(1280, 720);
    for (auto _ : state) {
        auto start = Clock::now();
        AtlasLibrary::instance().clear();
        AtlasLibrary::instance().loadAll(Resources::root() / "atlases");
        auto backend = OffscreenRenderBackend::create(1280, 720);
        Runtime runtime;
        if (auto* render = runtime.system<RenderSystem>()) render->setBackend(backend.get());
        if (!runtime.scenes().loadFirstScene("Menu")) {
            state.SkipWithError("Menu did not load");
            return;
        }
        runtime.frame(1.0 / 60);
        double startupMs = msSince(start);

        auto switchStart = Clock::now();
        runtime.scenes().loadSceneAsync("SceneSelector");
        int frames = 0;
        while (runtime.scenes().activeSceneName() != "SceneSelector" && frames < 600) {
            runtime.frame(1.0 / 60);
            ++frames;
        }
        runtime.frame(1.0 / 60); // the new scene's first drawn frame
        double switchMs = msSince(switchStart);
        std::printf("startup_to_first_menu_frame_ms = %.1f\n", startupMs);
        std::printf("scene_switch_menu_to_selector_ms = %.1f (%d frames)\n", switchMs, frames + 1);
        state.counters["startup_ms"] = startupMs;
        state.counters["switch_ms"] = switchMs;
    }
}
BENCHMARK(BM_StartupAndSceneSwitch)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
