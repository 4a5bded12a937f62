// The pond scene, with its fish and birds, under monkey input: logic plus physics per frame, and
// how many copies the water's dispatchers (ripples, fish) keep alive however often the monkey
// touches the water. Prints "pond_frame_us p50=... p99=...", "pond_water_copies max=...
// limit=..." and "pond_fish max=... touch_made_max=... limit=..." (every fish in the pond, and
// those the touches made, which their dispatcher's limit bounds).

#include "built_resources.h"
#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/input/monkey_input.h"
#include "platform/objects/game_object.h"
#include "platform/render/atlas_library.h"
#include "platform/runtime/runtime.h"
#include "world/creatures/fish_controller.h"
#include "world/creatures/small_bird_controller.h"
#include "world/dispatchers/water_objects_dispatcher.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using namespace wm;

// Loads the pond scene, warms it up and then times frame after frame while a seeded monkey feeds
// touches and keys into the runtime's input. After each frame it reads the water dispatcher's live
// count and limit, and asks for the pond again if another scene has become active. The frame times
// are kept one by one, because percentiles need the whole set.
constexpr const char* kPond = "GameScene3Pond";

// Takes the vector by value, so sorting leaves the caller's order alone. For 3000 samples and q =
// 0.99 it returns index 2970 of the sorted times; the clamp keeps q = 1 in range. The vector must
// not be empty, as size() - 1 would wrap round.
double percentile(std::vector<double> v, double q) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, std::size_t(q * double(v.size())))];
}

// The ripples' dispatcher (0) or the fish's (1).
WaterObjectsDispatcher* water(std::size_t which) {
    auto* o = GameObject::find("Pond/Water");
    if (!o) return nullptr;
    auto all = o->getComponents<WaterObjectsDispatcher>();
    return which < all.size() ? all[which] : nullptr;
}

template <class T>
int liveCount(const char* path) {
    auto* o = GameObject::find(path);
    if (!o) return 0;
    int n = 0;
    for (auto* c : o->getComponentsInChildren<T>())
        n += !c->gameObject().isDestroyed();
    return n;
}

void BM_PondFrameLogicAndPhysics(benchmark::State& state) {
    if (!bench::prepareScene(state, kPond, LogLevel::Warning)) return;
    Runtime runtime;
    if (!runtime.scenes().loadFirstScene(kPond)) {
        state.SkipWithError("the pond scene did not load");
        return;
    }
    MonkeyInput monkey(42, 1280, 720);
    for (int i = 0; i < 60; ++i)
        runtime.frame(1.0 / 60);
    if (liveCount<FishController>("Pond/Water") == 0 ||
        liveCount<SmallBirdController>("Birds") == 0) {
        state.SkipWithError("the pond has no fish or no birds");
        return;
    }
    std::vector<double> us;
    int mostCopies = 0, limit = 0, mostFish = 0, mostMade = 0, fishLimit = 0;
    for (auto _ : state) {
        monkey.feed(runtime.input());
        auto t = std::chrono::steady_clock::now();
        runtime.frame(1.0 / 60);
        us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t)
                         .count());
        if (auto* d = water(0)) {
            mostCopies = std::max(mostCopies, d->liveCount());
            limit = d->MaxObjectsCount;
        }
        if (auto* d = water(1)) {
            mostFish = std::max(mostFish, liveCount<FishController>("Pond/Water"));
            mostMade = std::max(mostMade, d->liveCount());
            fishLimit = d->MaxObjectsCount;
        }
        // The monkey would leave the pond with the back key; stay for the measurement.
        if (runtime.scenes().activeSceneName() != kPond) runtime.scenes().loadSceneAsync(kPond);
    }
    if (us.empty()) return;
    std::printf("pond_frame_us p50=%.0f p99=%.0f\n", percentile(us, 0.5), percentile(us, 0.99));
    std::printf("pond_water_copies max=%d limit=%d\n", mostCopies, limit);
    std::printf("pond_fish max=%d touch_made_max=%d limit=%d\n", mostFish, mostMade, fishLimit);
    state.counters["p50_us"] = percentile(us, 0.5);
    state.counters["p99_us"] = percentile(us, 0.99);
    state.counters["water_copies_max"] = mostCopies;
    state.counters["fish_max"] = mostFish;
}
BENCHMARK(BM_PondFrameLogicAndPhysics)->Iterations(3000)->Unit(benchmark::kMicrosecond);

} // namespace
