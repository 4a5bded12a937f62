// The farm scene under monkey input: logic plus physics per frame, and the same frames drawn by
// the software renderer at 1280x720. Prints "farm_frame_us p50=... p99=..." for each.

#include "built_resources.h"
#include "platform/camera/camera.h"
#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/input/monkey_input.h"
#include "platform/objects/game_object.h"
#include "platform/render/atlas_library.h"
#include "platform/render/offscreen_render_backend.h"
#include "platform/render/render_system.h"
#include "platform/runtime/runtime.h"

#include <algorithm>
#include <benchmark/benchmark.h>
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

// A tap on a world point, over two frames.
void tapWorld(Runtime& runtime, Vec2 world) {
    auto* camera = Camera::main();
    if (!camera) return;
    Vec2 px = camera->worldToScreenPoint(world);
    runtime.input().touchDown(0, px);
    runtime.frame(1.0 / 60);
    runtime.input().touchUp(0, px);
    runtime.frame(1.0 / 60);
}

// The crate throws a handful of vegetables, the ukulele starts the dance, the house lets an
// animal out: the busiest the farm gets.
void busyStage(Runtime& runtime) {
    auto* crate = GameObject::find("VegetableCrate");
    for (int i = 0; crate && i < 8; ++i) {
        tapWorld(runtime, crate->transform().position().xy());
        for (int f = 0; f < 20; ++f)
            runtime.frame(1.0 / 60);
    }
    if (auto* add = GameObject::find("FarmHouse/Animals/ButtonAdd"))
        tapWorld(runtime, add->transform().position().xy());
    if (auto* ukulele = GameObject::find("Stage/Ukulele"))
        tapWorld(runtime, ukulele->transform().position().xy());
    for (int f = 0; f < 90; ++f)
        runtime.frame(1.0 / 60); // it lands in an animal's arms
}

void runFarm(benchmark::State& state, bool draw, bool dancing = false) {
    if (!bench::prepareScene(state, "GameScene1Farm", LogLevel::Warning)) return;
    auto backend = draw ? OffscreenRenderBackend::create(1280, 720) : nullptr;
    Runtime runtime;
    if (auto* render = runtime.system<RenderSystem>(); render && backend)
        render->setBackend(backend.get());
    if (!runtime.scenes().loadFirstScene("GameScene1Farm")) {
        state.SkipWithError("the farm scene did not load");
        return;
    }
    MonkeyInput monkey(42, 1280, 720);
    for (int i = 0; i < 60; ++i)
        runtime.frame(1.0 / 60); // settle on the ground
    if (dancing) busyStage(runtime);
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
    std::printf("farm_frame_us%s%s p50=%.0f p99=%.0f\n", dancing ? "_dancing_stage" : "",
                draw ? "_with_render" : "", percentile(us, 0.5), percentile(us, 0.99));
    state.counters["p50_us"] = percentile(us, 0.5);
    state.counters["p99_us"] = percentile(us, 0.99);
}

// The monkey's measure, the most live objects, while the crate throws 10 and then 60 vegetables:
// flat when the crate keeps only its last few.
void BM_FarmCrateLiveObjects(benchmark::State& state) {
    if (!bench::prepareScene(state, "GameScene1Farm", LogLevel::Warning)) return;
    for (auto _ : state) {
        Runtime runtime(42);
        if (!runtime.scenes().loadFirstScene("GameScene1Farm")) {
            state.SkipWithError("the farm scene did not load");
            return;
        }
        for (int i = 0; i < 60; ++i)
            runtime.frame(1.0 / 60);
        std::size_t most[2] = {0, 0};
        int thrown = 0;
        for (int round = 0; round < 2; ++round) {
            for (int target = round == 0 ? 10 : 60; thrown < target; ++thrown) {
                if (auto* crate = GameObject::find("VegetableCrate"))
                    tapWorld(runtime, crate->transform().position().xy());
                for (int f = 0; f < 30; ++f) {
                    runtime.frame(1.0 / 60);
                    most[round] = std::max(most[round], runtime.world().liveObjectCount());
                }
            }
        }
        std::printf("farm_crate_max_live_objects after_10=%zu after_60=%zu\n", most[0], most[1]);
        state.counters["after_10"] = double(most[0]);
        state.counters["after_60"] = double(most[1]);
    }
}
BENCHMARK(BM_FarmCrateLiveObjects)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_FarmFrameLogicAndPhysics(benchmark::State& state) {
    runFarm(state, false);
}
BENCHMARK(BM_FarmFrameLogicAndPhysics)->Iterations(2000)->Unit(benchmark::kMicrosecond);

void BM_FarmFrameWithRender(benchmark::State& state) {
    runFarm(state, true);
}

// Within the dance tune: every animal dances, vegetables lie about, a free animal is out.
void BM_FarmFrameDancingStage(benchmark::State& state) {
    runFarm(state, false, true);
}
BENCHMARK(BM_FarmFrameDancingStage)->Iterations(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FarmFrameWithRender)->Iterations(300)->Unit(benchmark::kMicrosecond);

} // namespace
