// Does every touch get an answer? A grid of taps every 40 px over the menu and the farm at
// 1280x720, each on a freshly loaded scene (so a reaction still running never refuses the next
// tap). A tap lands on a drawn object when a button or a picture (not the sky, hills or ground)
// is under it; it is answered when a sound starts, a particle bursts, a scene change begins or a
// soft character is pressed within one frame of the lift. Prints
// "touch_answered drawn=P% empty=Q%" and one such line per scene; with WM_BENCH_MISSES set, every
// unanswered tap too ("miss <scene> <x> <y> drawn|empty").

#include "built_resources.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/recording_audio_backend.h"
#include "platform/camera/camera.h"
#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/objects/game_object.h"
#include "platform/render/atlas_library.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime/runtime.h"
#include "platform/softbody/jelly_sprite.h"
#include "platform/ui/ui_system.h"
#include "shell/layout/backdrop_fit.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

using namespace wm;

constexpr int kWidth = 1280, kHeight = 720, kStep = 40;

// A picture is under the point when the point lies in the ellipse its box holds: the art is
// round, and the corners of its box are mostly empty.
bool insideArt(const Rect& r, Vec2 p) {
    Vec2 c = r.center(), h = r.size() * 0.5f;
    if (h.x <= 0 || h.y <= 0) return false;
    float dx = (p.x - c.x) / h.x, dy = (p.y - c.y) / h.y;
    return dx * dx + dy * dy <= 1;
}

bool isBackdrop(const GameObject& o) {
    return o.getComponent<BackdropFit>() || o.name() == "Sky" || o.name() == "Ground";
}

bool drawnAt(Runtime& runtime, Vec2 px) {
    if (auto* ui = UiSystem::current(); ui && ui->raycast(px)) return true;
    auto* camera = Camera::main();
    if (!camera) return false;
    Vec2 world = camera->screenToWorldPoint(px);
    bool drawn = false;
    runtime.world().forEachObject([&](GameObject& o) {
        if (drawn || !o.activeInHierarchy() || isBackdrop(o)) return;
        Renderer* r = o.getComponent<SpriteRenderer>();
        if (!r) r = o.getComponent<MeshRenderer>();
        drawn = r && r->enabled() && insideArt(r->bounds(), world);
    });
    return drawn;
}

struct Snapshot {
    std::size_t sounds = 0;
    int particles = 0;
    bool pressed = false;
};

Snapshot snapshot(Runtime& runtime) {
    Snapshot s;
    if (auto* audio = AudioSystem::current(); audio && audio->recording())
        s.sounds = audio->recording()->plays().size();
    runtime.world().forEachObject([&](GameObject& o) {
        if (auto* p = o.getComponent<ParticleSystem>()) s.particles += p->particleCount();
        if (auto* j = o.getComponent<JellySprite>()) s.pressed = s.pressed || j->pressSquash() > 0;
    });
    return s;
}

struct Tally {
    int drawn = 0, drawnAnswered = 0, empty = 0, emptyAnswered = 0;
    void add(const Tally& t) {
        drawn += t.drawn, drawnAnswered += t.drawnAnswered;
        empty += t.empty, emptyAnswered += t.emptyAnswered;
    }
    double drawnShare() const { return drawn ? 100.0 * drawnAnswered / drawn : 100; }
    double emptyShare() const { return empty ? 100.0 * emptyAnswered / empty : 100; }
};

bool tapIsAnswered(const std::string& scene, Vec2 px, bool& drawn) {
    Runtime runtime(1);
    if (!runtime.scenes().loadFirstScene(scene)) return false;
    for (int i = 0; i < 45; ++i)
        runtime.frame(1.0 / 60); // the characters settle
    drawn = drawnAt(runtime, px);
    Snapshot before = snapshot(runtime);
    runtime.input().touchDown(0, px);
    runtime.frame(1.0 / 60);
    bool pressed = snapshot(runtime).pressed;
    runtime.input().touchUp(0, px);
    runtime.frame(1.0 / 60);
    runtime.frame(1.0 / 60); // within one frame of the lift
    Snapshot after = snapshot(runtime);
    return pressed || after.sounds > before.sounds || after.particles > before.particles ||
           runtime.scenes().hasPendingLoad() || runtime.scenes().activeSceneName() != scene;
}

Tally tapGrid(const std::string& scene) {
    Tally t;
    for (int y = kStep / 2; y < kHeight; y += kStep)
        for (int x = kStep / 2; x < kWidth; x += kStep) {
            bool drawn = false;
            bool answered = tapIsAnswered(scene, {float(x), float(y)}, drawn);
            (drawn ? t.drawn : t.empty)++;
            if (answered)
                (drawn ? t.drawnAnswered : t.emptyAnswered)++;
            else if (std::getenv("WM_BENCH_MISSES"))
                std::printf("miss %s %d %d %s\n", scene.c_str(), x, y, drawn ? "drawn" : "empty");
        }
    return t;
}

void BM_TouchAnswered(benchmark::State& state) {
    if (!bench::pointAtBuiltResources("Menu.json")) {
        state.SkipWithError("no built resources");
        return;
    }
    Log::setStderrLevel(LogLevel::Error);
    Application::setScreenSize(kWidth, kHeight);
    AtlasLibrary::instance().loadAll(Resources::root() / "atlases");
    AudioSystem::selectOutput(AudioOutput::Recording);
    for (auto _ : state) {
        Tally all;
        for (const char* scene : {"Menu", "GameScene1Farm"}) {
            Tally t = tapGrid(scene);
            std::printf("touch_answered_%s drawn=%.0f%% empty=%.0f%% (%d and %d taps)\n", scene,
                        t.drawnShare(), t.emptyShare(), t.drawn, t.empty);
            all.add(t);
        }
        std::printf("touch_answered drawn=%.0f%% empty=%.0f%%\n", all.drawnShare(),
                    all.emptyShare());
        state.counters["drawn_pct"] = all.drawnShare();
        state.counters["empty_pct"] = all.emptyShare();
    }
}
BENCHMARK(BM_TouchAnswered)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
