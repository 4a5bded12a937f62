// The game's own process against an empty SDL program (bench/baseline) that initialises video,
// image, ttf and mixer and presents one frame, both run the same way with the dummy video and
// audio drivers:
//   "ratio startup_vs_empty_sdl = R": launch to the first drawn Menu frame and out again;
//   "ratio peak_rss_vs_empty_sdl = R": peak resident memory of a 3000-frame farm run under
//   monkey input, drawn every frame.

#include "child_process.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using wm::bench::ChildRun;
using wm::bench::runChild;

const std::vector<std::string>& childEnvironment() {
    static const std::vector<std::string> env = [] {
        auto prefs = std::filesystem::temp_directory_path() /
                     ("meadow-bench-prefs-" + std::to_string(getpid()));
        std::filesystem::create_directories(prefs);
        return std::vector<std::string>{"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy",
                                        "WM_PREFS_DIR=" + prefs.string(),
                                        "WM_INSTANCE=meadow-bench-" + std::to_string(getpid())};
    }();
    return env;
}

bool runnable(benchmark::State& state) {
    for (const char* p : {MEADOW_GAME_BINARY, MEADOW_EMPTY_SDL_BINARY})
        if (!std::filesystem::exists(p)) {
            state.SkipWithError("the game or the baseline program is not built");
            return false;
        }
    return true;
}

// Median of `runs` alternate runs of each, so a busy machine weighs on both alike.
std::pair<ChildRun, ChildRun> sideBySide(const std::vector<std::string>& game, int runs) {
    std::vector<ChildRun> g, e;
    for (int i = 0; i < runs; ++i) {
        if (auto r = runChild({MEADOW_EMPTY_SDL_BINARY}, childEnvironment())) e.push_back(*r);
        if (auto r = runChild(game, childEnvironment())) g.push_back(*r);
    }
    auto median = [](std::vector<ChildRun> v, auto key) {
        std::sort(v.begin(), v.end(), [&](auto& a, auto& b) { return key(a) < key(b); });
        return v.empty() ? ChildRun{} : v[v.size() / 2];
    };
    auto byTime = [](const ChildRun& r) { return r.milliseconds; };
    auto byRss = [](const ChildRun& r) { return double(r.peakRssKiB); };
    bool timing = runs > 1;
    return {timing ? median(g, byTime) : median(g, byRss),
            timing ? median(e, byTime) : median(e, byRss)};
}

void BM_StartupAgainstEmptySdl(benchmark::State& state) {
    if (!runnable(state)) return;
    for (auto _ : state) {
        auto [game, empty] = sideBySide({MEADOW_GAME_BINARY, "--frames", "1"}, 7);
        if (game.exitCode != 0 || empty.exitCode != 0 || empty.milliseconds <= 0)
            return state.SkipWithError("the game or the baseline did not run");
        std::printf("startup_ms game = %.1f empty_sdl = %.1f\n", game.milliseconds,
                    empty.milliseconds);
        std::printf("ratio startup_vs_empty_sdl = %.2f\n", game.milliseconds / empty.milliseconds);
        state.counters["ratio"] = game.milliseconds / empty.milliseconds;
    }
}
BENCHMARK(BM_StartupAgainstEmptySdl)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_PeakRssAgainstEmptySdl(benchmark::State& state) {
    if (!runnable(state)) return;
    for (auto _ : state) {
        auto [game, empty] = sideBySide({MEADOW_GAME_BINARY, "--scene", "GameScene1Farm",
                                         "--frames", "3000", "--monkey", "--seed", "1"},
                                        1);
        if (game.exitCode != 0 || empty.exitCode != 0 || empty.peakRssKiB <= 0)
            return state.SkipWithError("the game or the baseline did not run");
        std::printf("peak_rss_kib farm_3000_frames = %ld empty_sdl = %ld\n", game.peakRssKiB,
                    empty.peakRssKiB);
        std::printf("ratio peak_rss_vs_empty_sdl = %.2f\n",
                    double(game.peakRssKiB) / double(empty.peakRssKiB));
        state.counters["ratio"] = double(game.peakRssKiB) / double(empty.peakRssKiB);
    }
}
BENCHMARK(BM_PeakRssAgainstEmptySdl)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
