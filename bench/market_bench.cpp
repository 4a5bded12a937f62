// The market's painting corner under load. "market_frame_us": logic plus physics per frame
// while one finger paints with the brush without stopping and the monkey plays with the rest.
// "market_draw": the drawn frame with a long trail and with a canvas full of dots, each against
// the same scene without them. "market_bounds": the most trail points and dots seen.

#include "built_resources.h"
#include "core/input/touch_info.h"
#include "core/settings/global_settings.h"
#include "platform/camera/camera.h"
#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/input/monkey_input.h"
#include "platform/objects/game_object.h"
#include "platform/render/atlas_library.h"
#include "platform/render/offscreen_render_backend.h"
#include "platform/render/render_system.h"
#include "platform/render/trail_renderer.h"
#include "platform/runtime/runtime.h"
#include "world/painting/paint_brush_controller.h"
#include "world/painting/paintable.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

using namespace wm;

constexpr const char* kScene = "GameScene4Market";
constexpr int kPaintFinger = 7;

double percentile(std::vector<double> v, double q) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, std::size_t(q * double(v.size())))];
}

GameObject* find(Runtime& runtime, const char* name) {
    for (auto& r : runtime.world().sceneRoots())
        if (r->name() == name) return r.get();
    return nullptr;
}

Vec2 pixelOf(Vec2 world) {
    return Camera::main() ? Camera::main()->worldToScreenPoint(world) : world;
}

// Where the painting finger is at frame i: a slow figure of eight over the middle.
Vec2 strokeAt(int i) {
    float t = float(i) / 60.0f;
    return {2.5f * std::sin(t * 1.3f), 0.5f + 1.4f * std::sin(t * 2.6f)};
}

bool loadMarket(Runtime& runtime) {
    if (!runtime.scenes().loadFirstScene(kScene)) return false;
    for (int i = 0; i < 30; ++i)
        runtime.frame(1.0 / 60);
    return true;
}

// Taps the bucket (the brush comes out), waits, then puts a finger down on the brush.
void startPainting(Runtime& runtime) {
    auto* bucket = find(runtime, "PaintBucket");
    if (!bucket) return;
    Vec2 px = pixelOf(bucket->transform().position().xy() + Vec2{0, 0.8f});
    runtime.input().touchDown(kPaintFinger, px);
    runtime.frame(1.0 / 60);
    runtime.input().touchUp(kPaintFinger, px);
    for (int i = 0; i < 180; ++i)
        runtime.frame(1.0 / 60); // the brush lands
    auto* brush = find(runtime, "PaintBrush");
    if (!brush) return;
    Vec2 at = brush->transform().position().xy() + Vec2{0, 0.5f};
    runtime.input().touchDown(kPaintFinger, pixelOf(at));
    runtime.frame(1.0 / 60);
}

// The painting finger: it heads for the figure of eight at a finger's pace. Another finger
// landing elsewhere makes the brush let go (one drag at a time); the painting finger then takes
// it again where it lies, so the painting never stops for long.
struct PaintingFinger {
    Vec2 at;
    int regrabs = 0;

    void move(Runtime& runtime, int i) {
        auto* brush = find(runtime, "PaintBrush");
        if (!brush) return;
        Vec2 grip = brush->transform().position().xy() + Vec2{0, 0.5f};
        if (Vec2::distance(grip, at) > 1.0f) {
            runtime.input().touchUp(kPaintFinger, pixelOf(at));
            runtime.frame(1.0 / 60);
            at = grip;
            runtime.input().touchDown(kPaintFinger, pixelOf(at));
            ++regrabs;
            return;
        }
        Vec2 to = strokeAt(i) - at;
        float step = std::min(to.length(), 0.15f);
        if (step > 0) at = at + to.normalized() * step;
        runtime.input().touchMove(kPaintFinger, pixelOf(at));
    }
};

struct Bounds {
    std::size_t trailPoints = 0, dots = 0;
    void look(Runtime& runtime) {
        if (auto* brush = find(runtime, "PaintBrush"))
            if (auto* trail = brush->getComponent<TrailRenderer>())
                trailPoints = std::max(trailPoints, trail->pointCount());
        if (auto* easel = find(runtime, "Easel"))
            if (auto* canvas = easel->getComponent<Paintable>())
                dots = std::max(dots, canvas->dotCount());
    }
};

void BM_MarketFramePaintingUnderMonkey(benchmark::State& state) {
    if (!bench::prepareScene(state, kScene, LogLevel::Error)) return;
    Runtime runtime(7);
    if (!loadMarket(runtime)) {
        state.SkipWithError("the market scene did not load");
        return;
    }
    // The child lock holds the monkey in the market, as a parent would for a painting session.
    GlobalSettings::IsLockActive = true;
    startPainting(runtime);
    MonkeyInput monkey(42, 1280, 720);
    PaintingFinger finger;
    if (auto* brush = find(runtime, "PaintBrush"))
        finger.at = brush->transform().position().xy() + Vec2{0, 0.5f};
    Bounds bounds;
    std::vector<double> us;
    int i = 0, reloads = 0;
    for (auto _ : state) {
        monkey.feed(runtime.input());
        finger.move(runtime, i++);
        auto t = std::chrono::steady_clock::now();
        runtime.frame(1.0 / 60);
        us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t)
                         .count());
        bounds.look(runtime);
        // The monkey would leave with the back key; stay and paint on.
        if (runtime.scenes().activeSceneName() != kScene) {
            runtime.input().touchUp(kPaintFinger, pixelOf(finger.at));
            loadMarket(runtime);
            startPainting(runtime);
            if (auto* brush = find(runtime, "PaintBrush"))
                finger.at = brush->transform().position().xy() + Vec2{0, 0.5f};
            ++reloads;
        }
    }
    GlobalSettings::IsLockActive = false;
    if (us.empty()) return;
    std::printf("market_frame_us p50=%.0f p99=%.0f\n", percentile(us, 0.5), percentile(us, 0.99));
    std::printf("market_bounds trail_points_max=%zu dots_max=%zu (brush taken again %d times, "
                "the monkey left %d times)\n",
                bounds.trailPoints, bounds.dots, finger.regrabs, reloads);
    state.counters["p50_us"] = percentile(us, 0.5);
    state.counters["p99_us"] = percentile(us, 0.99);
}
BENCHMARK(BM_MarketFramePaintingUnderMonkey)->Iterations(3000)->Unit(benchmark::kMicrosecond);

double medianDrawUs(Runtime& runtime, int frames) {
    std::vector<double> us;
    for (int i = 0; i < frames; ++i) {
        auto t = std::chrono::steady_clock::now();
        runtime.frame(1.0 / 60);
        us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t)
                         .count());
    }
    return percentile(us, 0.5);
}

void BM_MarketDrawTrailAndDots(benchmark::State& state) {
    if (!bench::prepareScene(state, kScene, LogLevel::Error)) return;
    auto backend = OffscreenRenderBackend::create(1280, 720);
    for (auto _ : state) {
        Runtime runtime(7);
        runtime.system<RenderSystem>()->setBackend(backend.get());
        if (!loadMarket(runtime)) {
            state.SkipWithError("the market scene did not load");
            return;
        }
        double bare = medianDrawUs(runtime, 120);

        // A long stroke: the brush out and painting, led along the figure of eight.
        auto* brushObject = find(runtime, "PaintBrush");
        auto* easel = find(runtime, "Easel");
        if (!brushObject || !easel) {
            state.SkipWithError("no brush or easel in the market");
            return;
        }
        brushObject->setActive(true);
        auto* brush = brushObject->getComponent<PaintBrushController>();
        brush->Initialize();
        brush->EnablePainting();
        auto* trail = brushObject->getComponent<TrailRenderer>();
        for (int i = 0; trail->pointCount() < 2500 && i < 20000; ++i) {
            brushObject->transform().setPosition(Vec3(strokeAt(i * 3), -1));
            runtime.frame(1.0 / 60);
        }
        brush->DisablePainting();
        std::size_t points = trail->pointCount();
        double withTrail = medianDrawUs(runtime, 120);
        brush->Clear();

        // A canvas full of dots.
        auto* canvas = easel->getComponent<Paintable>();
        Vec2 foot = easel->transform().position().xy();
        TouchInfo finger(kPaintFinger);
        finger.EndInstancesIds = {easel->transform().instanceId()};
        for (int i = 0; i < canvas->MaxDots * 2; ++i) {
            Vec2 at = foot + Vec2{-1.3f + 2.6f * float(i % 37) / 36.0f,
                                  1.4f + 2.2f * float((i * 7) % 29) / 28.0f};
            Vec2 px = pixelOf(at);
            finger.EndPosition = {px.x, px.y, 0};
            canvas->TouchInspector_OnSwipeMoving(finger);
        }
        runtime.frame(1.0 / 60);
        std::size_t dots = canvas->dotCount();
        double withDots = medianDrawUs(runtime, 120);
        std::printf("market_draw_us bare=%.0f trail=%.0f (%zu points, ratio %.2f) dots=%.0f (%zu "
                    "dots, ratio %.2f)\n",
                    bare, withTrail, points, withTrail / bare, withDots, dots, withDots / bare);
        state.counters["trail_ratio"] = withTrail / bare;
        state.counters["dots_ratio"] = withDots / bare;
    }
}
BENCHMARK(BM_MarketDrawTrailAndDots)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
