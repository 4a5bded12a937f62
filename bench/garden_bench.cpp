// The garden under monkey input with the child lock on (so the back key cannot leave it):
// logic plus physics per frame over 100 000 frames, "garden_frame_us p50=... p99=...", the most
// live objects up to frame 20 000 and after it, and each dispatcher's most live copies against
// its limit. The same frames drawn by the software renderer for a shorter run.

#include "built_resources.h"
#include "core/settings/global_settings.h"
#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/input/monkey_input.h"
#include "platform/objects/game_object.h"
#include "platform/render/atlas_library.h"
#include "platform/render/offscreen_render_backend.h"
#include "platform/render/render_system.h"
#include "platform/runtime/runtime.h"
#include "world/dispatchers/flowers_dispatcher.h"
#include "world/dispatchers/objects_dispatcher.h"
#include "world/dispatchers/touch_template_dispatcher.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace wm;

const char* kGarden = "GameScene2Garden";

double percentile(std::vector<double> v, double q) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, std::size_t(q * double(v.size())))];
}

// Most live copies seen per dispatcher, with its limit.
struct DispatcherWatch {
    struct Seen {
        int limit = 0;
        int maxLive = 0;
    };
    std::map<std::string, Seen> seen;

    void look(Runtime& runtime) {
        for (auto& root : runtime.world().sceneRoots()) {
            for (auto* d : root->getComponentsInChildren<ObjectsDispatcher>())
                note(d->gameObject().name(), d->MaxObjectsCount, d->InstantiatedCount());
            for (auto* d : root->getComponentsInChildren<TouchTemplateDispatcher>())
                note(d->gameObject().name(), d->MaxObjectsCount, d->liveCount());
            for (auto* d : root->getComponentsInChildren<FlowersDispatcher>())
                note(d->gameObject().name(), d->MaxObjectsCount, d->liveCount());
        }
    }
    void note(const std::string& name, int limit, int live) {
        auto& s = seen[name];
        s.limit = limit;
        s.maxLive = std::max(s.maxLive, live);
    }
};

void runGarden(benchmark::State& state, bool draw) {
    if (!bench::prepareScene(state, kGarden, LogLevel::Warning)) return;
    auto backend = draw ? OffscreenRenderBackend::create(1280, 720) : nullptr;
    Runtime runtime(42);
    // After the runtime: making one puts the settings back to their start values.
    GlobalSettings::IsLockActive = true;
    if (auto* render = runtime.system<RenderSystem>(); render && backend)
        render->setBackend(backend.get());
    if (!runtime.scenes().loadFirstScene(kGarden)) {
        state.SkipWithError("the garden scene did not load");
        return;
    }
    MonkeyInput monkey(42, 1280, 720);
    for (int i = 0; i < 60; ++i)
        runtime.frame(1.0 / 60);
    std::vector<double> us;
    // Most live objects before and after frame 20 000: a leak shows as a later maximum that grows.
    std::size_t maxEarly = 0, maxLate = 0, liveAt20k = 0;
    int reloads = 0;
    DispatcherWatch watch;
    for (auto _ : state) {
        monkey.feed(runtime.input());
        auto t = std::chrono::steady_clock::now();
        runtime.frame(1.0 / 60);
        us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t)
                         .count());
        auto& maxLive = us.size() <= 20000 ? maxEarly : maxLate;
        maxLive = std::max(maxLive, runtime.world().liveObjectCount());
        if (us.size() == 20000) liveAt20k = runtime.world().liveObjectCount();
        if (us.size() % 10 == 0) watch.look(runtime);
        if (runtime.scenes().activeSceneName() != kGarden) {
            ++reloads;
            runtime.scenes().loadSceneAsync(kGarden);
        }
    }
    GlobalSettings::IsLockActive = false;
    if (us.empty()) return;
    const char* suffix = draw ? "_with_render" : "";
    std::printf("garden_frame_us%s p50=%.0f p99=%.0f\n", suffix, percentile(us, 0.5),
                percentile(us, 0.99));
    if (us.size() > 20000) {
        std::printf("garden_max_live_objects frames_1_20000=%zu frames_20001_%zu=%zu reloads=%d\n",
                    maxEarly, us.size(), maxLate, reloads);
        std::printf("garden_live_objects at_20000=%zu at_%zu=%zu\n", liveAt20k, us.size(),
                    runtime.world().liveObjectCount());
    }
    for (auto& [name, s] : watch.seen)
        std::printf("garden_dispatcher%s %s limit=%d max_live=%d\n", suffix, name.c_str(), s.limit,
                    s.maxLive);
    state.counters["p50_us"] = percentile(us, 0.5);
    state.counters["p99_us"] = percentile(us, 0.99);
}

void BM_GardenFrameLogicAndPhysics(benchmark::State& state) {
    runGarden(state, false);
}
BENCHMARK(BM_GardenFrameLogicAndPhysics)->Iterations(100000)->Unit(benchmark::kMicrosecond);

void BM_GardenFrameWithRender(benchmark::State& state) {
    runGarden(state, true);
}
BENCHMARK(BM_GardenFrameWithRender)->Iterations(600)->Unit(benchmark::kMicrosecond);

} // namespace
