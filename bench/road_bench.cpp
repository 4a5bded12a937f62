// The road under monkey input, full: both big vehicles standing, a small car driving, balloons,
// kites and fireworks in the sky. Prints "road_frame_us p50=... p99=..." for logic plus physics,
// and the most vehicles, balloons and confetti particles alive at once.

#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/input/monkey_input.h"
#include "platform/objects/game_object.h"
#include "platform/objects/world.h"
#include "platform/render/atlas_library.h"
#include "platform/render/particle_system.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene_manager.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace {

using namespace wm;

bool pointAtRoadResources() {
    for (auto p : {Resources::root(), Resources::root().parent_path().parent_path() / "resources"})
        if (std::filesystem::exists(p / "scenes" / "GameScene5Road.json")) {
            Resources::setRoot(p);
            return true;
        }
    return false;
}

double percentile(std::vector<double> v, double q) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, std::size_t(q * double(v.size())))];
}

int liveChildren(const char* name) {
    auto* o = GameObject::find(name);
    if (!o) return 0;
    int n = 0;
    for (auto& c : o->children())
        n += !c->isDestroyed();
    return n;
}

int particles(World& world) {
    int n = 0;
    for (auto& root : world.sceneRoots())
        for (auto* ps : root->getComponentsInChildren<ParticleSystem>(true))
            n += ps->particleCount();
    return n;
}

void BM_RoadFrameLogicAndPhysics(benchmark::State& state) {
    if (!pointAtRoadResources()) {
        state.SkipWithError("no built resources with the road scene");
        return;
    }
    Log::setStderrLevel(LogLevel::Warning);
    Application::setScreenSize(1280, 720);
    AtlasLibrary::instance().loadAll(Resources::root() / "atlases");
    Runtime runtime;
    if (!runtime.scenes().loadFirstScene("GameScene5Road")) {
        state.SkipWithError("the road scene did not load");
        return;
    }
    // Fill the sky: the dispatchers reach their limits and the first car is on the road.
    for (int i = 0; i < 900; ++i)
        runtime.frame(1.0 / 60);
    MonkeyInput monkey(42, 1280, 720);
    std::vector<double> us;
    int vehicles = 0, balloons = 0, confetti = 0;
    for (auto _ : state) {
        monkey.feed(runtime.input());
        bool onTheRoad = runtime.scenes().activeSceneName() == "GameScene5Road";
        auto t = std::chrono::steady_clock::now();
        runtime.frame(1.0 / 60);
        double took =
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t).count();
        // The monkey would leave the road with the back key; only the road's frames count.
        if (runtime.scenes().activeSceneName() != "GameScene5Road") {
            runtime.scenes().loadSceneAsync("GameScene5Road");
            continue;
        }
        if (onTheRoad) us.push_back(took);
        vehicles =
            std::max(vehicles, liveChildren("Small Vehicles") + liveChildren("Big Place Left") +
                                   liveChildren("Big Place Right"));
        balloons = std::max(balloons, liveChildren("Balloons") + liveChildren("Sky Toys"));
        confetti = std::max(confetti, particles(runtime.world()));
    }
    if (us.empty()) return;
    std::printf("road_frame_us p50=%.0f p99=%.0f frames=%zu\n", percentile(us, 0.5),
                percentile(us, 0.99), us.size());
    std::printf("road_bounds vehicles_max=%d balloons_and_kites_max=%d particles_max=%d\n",
                vehicles, balloons, confetti);
    state.counters["p50_us"] = percentile(us, 0.5);
    state.counters["p99_us"] = percentile(us, 0.99);
}
BENCHMARK(BM_RoadFrameLogicAndPhysics)->Iterations(3000)->Unit(benchmark::kMicrosecond);

} // namespace
