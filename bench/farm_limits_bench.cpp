// The farm against what the software renderer cannot go below, at 1280x720:
//   "ratio farm_draw_vs_fullscreen_copy = R": the render phase of a farm frame (cull, sort,
//   draw) against one opaque full-screen texture copy with the same SDL software renderer;
//   "characters_at_60hz = N": how many characters fit a 16.7 ms frame (logic, physics and
//   drawing), from the frame cost with the farm's own cast and with extra animals added.

#include "built_resources.h"
#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/resources.h"
#include "platform/objects/game_object.h"
#include "platform/render/atlas_library.h"
#include "platform/render/offscreen_render_backend.h"
#include "platform/render/render_system.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene_loader.h"
#include "platform/scene/template_library.h"

#define SDL_MAIN_HANDLED
#include <SDL2/SDL.h>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using namespace wm;
using Clock = std::chrono::steady_clock;

// Both measurements call prepare once, then build a Farm, which pairs a runtime with the offscreen
// backend it draws into, and load it before asking for timings. The first times the render call
// alone and divides it by a plain texture copy. The second times whole frames in two separate
// farms, one with extra characters, and extends the difference in a straight line to a full 60 Hz
// frame. Results are medians, so a few slow frames hardly move them.
constexpr int kWidth = 1280, kHeight = 720;
constexpr double kFrameMs = 1000.0 / 60;
// The animals and vegetables the bench adds in turn, beside the farm's own cast.
constexpr const char* kCast[] = {"Cow",     "Pig",    "Sheep",  "Dog",      "Duck",
                                 "Chicken", "Carrot", "Tomato", "Eggplant", "Pumpkin"};

// Sorts its own copy, so the caller's samples keep their order. An even count gives the upper of
// the two middle values: {1, 2, 3, 4} gives 3. No samples give 0.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

double usSince(Clock::time_point t) {
    return std::chrono::duration<double, std::micro>(Clock::now() - t).count();
}

// One opaque 1280x720 texture copied over the whole target: the floor of a full redraw.
double fullscreenCopyUs() {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, kWidth, kHeight);
    std::vector<Uint32> pixels(std::size_t(kWidth) * kHeight, 0xff96d2f5);
    // The pitch is in bytes: 1280 pixels of 4 bytes make 5120 per row.
    SDL_UpdateTexture(texture, nullptr, pixels.data(), kWidth * 4);
    // Without blending the copy simply overwrites the target, with no alpha arithmetic per pixel.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    std::vector<double> us;
    for (int i = 0; i < 200; ++i) {
        auto t = Clock::now();
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        // SDL may only queue the copy; the flush makes the drawing happen before the clock is
        // read.
        SDL_RenderFlush(renderer);
        us.push_back(usSince(t));
    }
    // Torn down in reverse order of creation: the renderer draws into the surface, so the surface
    // must outlive it.
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    return median(us);
}

struct Farm {
    std::unique_ptr<OffscreenRenderBackend> backend =
        OffscreenRenderBackend::create(kWidth, kHeight);
    std::unique_ptr<Runtime> runtime = std::make_unique<Runtime>();

    bool load() {
        runtime->system<RenderSystem>()->setBackend(backend.get());
        if (!runtime->scenes().loadFirstScene("GameScene1Farm")) return false;
        for (int i = 0; i < 60; ++i)
            runtime->frame(1.0 / 60);
        return true;
    }
    ~Farm() {
        runtime->system<RenderSystem>()->setBackend(nullptr);
        runtime.reset();
    }
    GameObject* characters() {
        GameObject* found = nullptr;
        runtime->world().forEachObject([&](GameObject& o) {
            if (!found && o.name() == "Characters") found = &o;
        });
        return found;
    }
    int castSize() {
        auto* c = characters();
        return c ? int(c->transform().childCount()) : 0;
    }
    void addCharacters(int count) {
        Random::seed(7);
        auto* parent = characters();
        for (int i = 0; i < count; ++i) {
            auto t = TemplateLibrary::instance().get(kCast[i % std::size(kCast)]);
            Vec3 at{Random::range(-7.0f, 7.0f), Random::range(-2.0f, 3.0f), 0};
            if (auto* o =
                    t ? SceneLoader::instantiate(t, parent ? &parent->transform() : nullptr, at)
                      : nullptr)
                o->transform().setLocalScale({0.7f, 0.7f});
        }
        for (int i = 0; i < 120; ++i)
            runtime->frame(1.0 / 60); // they land
    }
    // Median microseconds of whole frames. Untouched: a monkey's back key would leave the farm
    // and its added cast.
    double frameUs(int frames) {
        std::vector<double> us;
        for (int i = 0; i < frames; ++i) {
            auto t = Clock::now();
            runtime->frame(1.0 / 60);
            us.push_back(usSince(t));
            if (runtime->scenes().activeSceneName() != "GameScene1Farm") return -1;
        }
        return median(us);
    }
    // The render phase of each frame as the frame itself runs it, after the world moved: a
    // second render of an unchanged world could be answered from what is already drawn.
    double renderUs(int frames) {
        auto* render = runtime->system<RenderSystem>();
        std::vector<double> us;
        for (int i = 0; i < frames; ++i) {
            runtime->frame(1.0 / 60);
            us.push_back(render->lastRenderSeconds() * 1e6);
        }
        return median(us);
    }
};

bool prepare(benchmark::State& state) {
    return bench::prepareScene(state, "GameScene1Farm", LogLevel::Error, kWidth, kHeight);
}

void BM_FarmDrawAgainstFullscreenCopy(benchmark::State& state) {
    if (!prepare(state)) return;
    for (auto _ : state) {
        Farm farm;
        if (!farm.load()) return state.SkipWithError("the farm scene did not load");
        double draw = farm.renderUs(200), copy = fullscreenCopyUs();
        std::printf("farm_draw_us = %.0f fullscreen_copy_us = %.0f\n", draw, copy);
        // A ratio of 1 means the farm costs as much as one full copy: 6000 us against 2000 us
        // prints 3.00.
        std::printf("ratio farm_draw_vs_fullscreen_copy = %.2f\n", draw / copy);
        state.counters["ratio"] = draw / copy;
    }
}
// One iteration is enough, since each takes its own median over 200 draws.
BENCHMARK(BM_FarmDrawAgainstFullscreenCopy)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_CharactersAt60Hz(benchmark::State& state) {
    if (!prepare(state)) return;
    constexpr int kExtra = 40;
    for (auto _ : state) {
        double base = 0, more = 0;
        int cast = 0;
        {
            // The inner scope destroys this farm before the next is made, so the two runtimes
            // never coexist and the second starts without added characters.
            Farm farm;
            if (!farm.load()) return state.SkipWithError("the farm scene did not load");
            base = farm.frameUs(300);
            cast = farm.castSize();
        }
        {
            Farm farm;
            if (!farm.load()) return state.SkipWithError("the farm scene did not load");
            farm.addCharacters(kExtra);
            more = farm.frameUs(300);
        }
        if (base < 0 || more < 0) return state.SkipWithError("the farm scene was left");
        // The floor of 1 us keeps the division below valid when noise makes the larger cast look
        // no slower. With base 4000, more 8000 and a cast of 12, each costs 100 us; the 12667 us
        // left in the frame fit 126 more, giving 138.
        double perCharacter = std::max(1.0, (more - base) / kExtra);
        // None fit when the farm alone already takes longer than a frame.
        int n = std::max(0, cast + int((kFrameMs * 1000 - base) / perCharacter));
        std::printf("farm_frame_us = %.0f with %d characters, %.0f with %d; %.0f us each\n", base,
                    cast, more, cast + kExtra, perCharacter);
        std::printf("characters_at_60hz = %d\n", n);
        state.counters["characters"] = n;
    }
}
BENCHMARK(BM_CharactersAt60Hz)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
