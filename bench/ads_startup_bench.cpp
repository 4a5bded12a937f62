// Start-up straight into "SceneSelector" with no network: the shipped scene (ad services and
// the remote configuration starting, offline) against the same scene without them, measured in
// the same run. Prints both times to the first drawn frame and their ratio, and the frames the
// services take to settle (their no-fill answers and the dependency check arriving).

#include "built_resources.h"
#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/render/atlas_library.h"
#include "platform/render/offscreen_render_backend.h"
#include "platform/render/render_system.h"
#include "platform/runtime/runtime.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>

namespace {

using namespace wm;
using Clock = std::chrono::steady_clock;

std::string withoutServices(const std::string& sceneText) {
    auto json = nlohmann::json::parse(sceneText);
    auto kept = nlohmann::json::array();
    for (auto& o : json["objects"]) {
        auto name = o.value("name", "");
        if (name != "AdServices" && name != "FirebaseService" && name != "InterstitalAdController")
            kept.push_back(o);
    }
    json["objects"] = kept;
    return json.dump();
}

// Milliseconds to the first drawn frame, and frames until no more service lines arrive.
std::pair<double, int> startOnce(const std::string& sceneText, int& serviceLines) {
    auto start = Clock::now();
    auto backend = OffscreenRenderBackend::create(1280, 720);
    Runtime runtime;
    if (auto* render = runtime.system<RenderSystem>()) render->setBackend(backend.get());
    runtime.scenes().loadSceneFromText("SceneSelector", sceneText);
    runtime.frame(1.0 / 60);
    double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    int lines = 0, lastFrame = 0;
    int id = Log::addListener([&](LogLevel, std::string_view) { ++lines; });
    for (int f = 1; f <= 30; ++f) {
        int before = lines;
        runtime.frame(1.0 / 60);
        if (lines != before) lastFrame = f;
    }
    Log::removeListener(id);
    serviceLines = lines;
    return {ms, lastFrame};
}

void BM_OfflineStartupToSelector(benchmark::State& state) {
    if (!bench::pointAtBuiltResources("SceneSelector.json")) {
        state.SkipWithError("no built resources");
        return;
    }
    auto shipped = Resources::readText(Resources::root() / "scenes" / "SceneSelector.json");
    if (!shipped) {
        state.SkipWithError("no SceneSelector.json");
        return;
    }
    auto bare = withoutServices(*shipped);
    Log::setStderrLevel(LogLevel::Exception);
    Application::setScreenSize(1280, 720);
    AtlasLibrary::instance().clear();
    AtlasLibrary::instance().loadAll(Resources::root() / "atlases");
    for (auto _ : state) {
        double withMs = 1e9, bareMs = 1e9;
        int settle = 0, lines = 0, ignored = 0;
        for (int i = 0; i < 15; ++i) { // best of fifteen, taking turns at going first
            for (int turn = 0; turn < 2; ++turn) {
                if ((turn == 0) == (i % 2 == 0)) {
                    bareMs = std::min(bareMs, startOnce(bare, ignored).first);
                } else {
                    auto [w, wf] = startOnce(*shipped, lines);
                    withMs = std::min(withMs, w);
                    settle = std::max(settle, wf);
                }
            }
        }
        std::printf(
            "selector_first_frame_ms shipped = %.1f, without services = %.1f, ratio = %.2f\n",
            withMs, bareMs, withMs / bareMs);
        std::printf("services_settle_frames = %d (%d log lines after the first frame)\n", settle,
                    lines);
        state.counters["ratio"] = withMs / bareMs;
    }
}
BENCHMARK(BM_OfflineStartupToSelector)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
