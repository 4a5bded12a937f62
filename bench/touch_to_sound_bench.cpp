// From a finger to the ear: each of the farm's characters is pressed and let go, and the frames
// from the touch event that answers with a sound (the press, or else the release) to the play
// are counted; the play then waits at most one device buffer in the mixer. Prints
// "touch_to_sound_ms = T" for the slowest character: frames x 16.7 ms + the buffer.

#include "built_resources.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/mixer_audio_backend.h"
#include "platform/audio/recording_audio_backend.h"
#include "platform/camera/camera.h"
#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/objects/game_object.h"
#include "platform/render/atlas_library.h"
#include "platform/runtime/runtime.h"

#include <SDL2/SDL_mixer.h>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace wm;

constexpr double kFrameMs = 1000.0 / 60;
constexpr int kGiveUp = 30; // frames

// Frames from the answering touch event to the first sound, or -1 when none came.
int framesToSound(Runtime& runtime, const std::string& name) {
    GameObject* target = nullptr;
    runtime.world().forEachObject([&](GameObject& o) {
        if (!target && o.name() == name && o.activeInHierarchy()) target = &o;
    });
    auto* camera = Camera::main();
    auto* recorder = AudioSystem::current() ? AudioSystem::current()->recording() : nullptr;
    if (!target || !camera || !recorder) return -1;
    Vec2 px = camera->worldToScreenPoint(target->transform().position().xy());
    recorder->clearPlays();
    runtime.input().touchDown(0, px);
    runtime.frame(1.0 / 60);
    if (!recorder->plays().empty()) {
        runtime.input().touchUp(0, px);
        runtime.frame(1.0 / 60);
        return 1;
    }
    runtime.input().touchUp(0, px);
    for (int frames = 1; frames <= kGiveUp; ++frames) {
        runtime.frame(1.0 / 60);
        if (!recorder->plays().empty()) return frames;
    }
    return -1;
}

void BM_TouchToSound(benchmark::State& state) {
    if (!bench::prepareScene(state, "GameScene1Farm", LogLevel::Error)) return;
    double bufferMs = 1000.0 * MixerAudioBackend::kBufferFrames / MixerAudioBackend::kFrequency;
    for (auto _ : state) {
        int worst = 0, silent = 0;
        std::vector<std::string> names;
        {
            Runtime runtime;
            if (!runtime.scenes().loadFirstScene("GameScene1Farm"))
                return state.SkipWithError("the farm scene did not load");
            runtime.world().forEachObject([&](GameObject& o) {
                if (o.name() == "Characters")
                    for (int i = 0; i < o.transform().childCount(); ++i)
                        names.push_back(o.transform().child(i)->gameObject().name());
            });
        }
        for (auto& name : names) {
            Runtime runtime; // fresh, so no reaction still running refuses the touch
            if (!runtime.scenes().loadFirstScene("GameScene1Farm")) continue;
            for (int i = 0; i < 90; ++i)
                runtime.frame(1.0 / 60); // settle on the ground
            int frames = framesToSound(runtime, name);
            if (frames < 0) ++silent;
            worst = std::max(worst, frames);
        }
        double ms = worst * kFrameMs + bufferMs;
        std::printf("touch_to_sound frames = %d buffer_ms = %.1f characters = %zu silent = %d\n",
                    worst, bufferMs, names.size(), silent);
        std::printf("touch_to_sound_ms = %.1f\n", ms);
        state.counters["ms"] = ms;
    }
}
BENCHMARK(BM_TouchToSound)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
