// A busy frame through the engine - 500 sprites, 20 soft-body meshes fed every frame, 5 particle
// systems - against a bare SDL loop drawing the same textured quads and triangles with the same
// software renderer at 1280x720, side by side in one run. Also times loading the atlases.
//
// Prints "ratio render_frame_vs_bare_sdl = R"; R <= 1.2 means the engine costs at most a fifth
// more than the draw calls themselves.

#include "platform/camera/camera.h"
#include "platform/core/application.h"
#include "platform/core/random.h"
#include "platform/core/resources.h"
#include "platform/objects/game_object.h"
#include "platform/render/atlas_library.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/offscreen_render_backend.h"
#include "platform/render/particle_system.h"
#include "platform/render/particle_system_renderer.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime/runtime.h"

#define SDL_MAIN_HANDLED
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

using namespace wm;
using Clock = std::chrono::steady_clock;

// Draws one layout in two ways and compares the time. makeLayout fixes the sprites, positions and
// jelly centres; EngineFrame turns them into game objects drawn through an offscreen backend, and
// BareSdlFrame turns them into direct SDL calls on a software renderer. Each iteration draws an
// engine frame, then a bare frame told how many particles the engine has alive. Atlases must be
// loaded before the layout is made, because it looks its sprites up in the library, and the layout
// must outlive the bare side, which keeps a reference to it.
constexpr int kWidth = 1280, kHeight = 720;
constexpr int kSprites = 500, kMeshes = 20, kSystems = 5, kRing = 16;
// 720 / 10 = 72 pixels per unit, so the view is 10 units high and about 17.8 wide.
constexpr float kPixelsPerUnit = kHeight / 10.0f; // orthographic size 5
constexpr double kFrame = 1.0 / 60.0;

double msSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

// MEADOW_RESOURCES wins and is taken without a check that the folder exists. Otherwise the
// resource root is tried, then a resources folder two levels above it, with demo.json as the sign
// of built atlases. An empty path means none were found, and callers test for that.
std::filesystem::path findAtlases() {
    if (const char* env = std::getenv("MEADOW_RESOURCES"))
        return std::filesystem::path(env) / "atlases";
    for (auto p : {Resources::root(), Resources::root().parent_path().parent_path() / "resources"})
        if (std::filesystem::exists(p / "atlases" / "demo.json")) return p / "atlases";
    return {};
}

// The game's atlases when built, else a made-up page, so the bench runs on a bare checkout.
std::vector<Sprite> benchSprites() {
    auto& library = AtlasLibrary::instance();
    std::vector<Sprite> out;
    for (const char* name :
         {"demo/flower", "demo/bush", "demo/cloud", "demo/sun", "common/button_play",
          "common/particle_star", "farm/cow_body", "vegetables/carrot"})
        if (auto s = library.find(name)) out.push_back(*s);
    if (out.empty()) {
        auto page = Texture::create(
            Image::checker(256, 256, 8, {250, 200, 80, 255}, {90, 160, 240, 255}), "bench");
        for (int i = 0; i < 4; ++i) {
            Sprite s = Sprite::wholeTexture(page, 100);
            // Four tiles of 64 pixels side by side along the top of the page, at x = 0, 64, 128
            // and 192.
            s.x = i * 64, s.w = 64, s.h = 64;
            out.push_back(s);
        }
    }
    return out;
}

Sprite findOr(const char* name, const Sprite& fallback) {
    auto s = AtlasLibrary::instance().find(name);
    return s ? *s : fallback;
}

// What both loops draw: fixed sprites and jelly centres, in world units.
struct Layout {
    struct Quad {
        Sprite sprite;
        Vec2 position;
        float rotation, scale;
        Color tint;
    };
    std::vector<Quad> quads;
    std::vector<Vec2> jellies;
    Sprite jelly, particle;
};

// Seeds the generator first, which makes the picture repeat from run to run as long as the same
// sprites are found.
Layout makeLayout() {
    Random::seed(42);
    Layout l;
    auto sprites = benchSprites();
    for (int i = 0; i < kSprites; ++i) {
        const Sprite& s = sprites[std::size_t(i) % sprites.size()];
        // Dividing by the longer side makes each sprite 0.4 to 0.9 units long at its longest,
        // whatever its art size. A sprite 2 units long with a draw of 0.5 gets scale 0.25. This
        // keeps the painted area alike whether real atlases or the made-up page are in use.
        float longest = std::max(s.worldSize().x, s.worldSize().y);
        l.quads.push_back({s,
                           {Random::range(-8.5f, 8.5f), Random::range(-4.7f, 4.7f)},
                           i % 3 == 0 ? Random::range(-40.0f, 40.0f) : 0.0f,
                           Random::range(0.4f, 0.9f) / longest,
                           {1, 1, Random::range(0.7f, 1.0f), 1}});
    }
    // The centres step 0.8 to the right while the height cycles through four values: number 6
    // lands at x = -7.5 + 4.8 = -2.7 and y = -3 + 3 = 0.
    for (int i = 0; i < kMeshes; ++i)
        l.jellies.push_back({-7.5f + 0.8f * float(i), -3.0f + 1.5f * float(i % 4)});
    // sprites[0] is there to fall back on because benchSprites does not return an empty list.
    l.jelly = findOr("demo/jelly_blob", sprites[0]);
    l.particle = findOr("common/particle_soft", sprites[0]);
    return l;
}

// The soft body's ring: centre plus kRing points, breathing with time.
void ring(Vec2 centre, float radius, float t, int index, std::vector<Vec2>& out) {
    out.clear();
    out.push_back(centre);
    for (int k = 0; k < kRing; ++k) {
        float a = 2 * kPi * float(k) / kRing;
        float r = radius * (1 + 0.06f * std::sin(3 * a + t * 4 + float(index)));
        out.push_back(centre + Vec2{std::cos(a), std::sin(a)} * r);
    }
}

// Stands in for the soft body: feeds the mesh every frame.
struct RingFeeder : Component {
    int index = 0;
    float t = 0;
    std::vector<Vec2> points;
    void LateUpdate() override {
        // Advances by the fixed frame length and not by measured time, so the shapes do not depend
        // on the speed of the machine.
        t += float(kFrame);
        ring(transform().position().xy(), 0.8f, t, index, points);
        // Both vectors are made new each frame because they are moved into the renderer below.
        std::vector<MeshVertex> v;
        std::vector<int> idx;
        v.push_back({points[0], {0.5f, 0.5f}});
        for (int k = 0; k < kRing; ++k) {
            // Texture coordinates follow a circle of radius 0.5 about the middle of the sprite.
            // They use the plain angle without the pulse, so the picture stretches with the body.
            float a = 2 * kPi * float(k) / kRing;
            v.push_back({points[std::size_t(k) + 1],
                         {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)}});
            // A fan of 16 triangles round vertex 0. The remainder closes it: for k = 15 the
            // triangle is 0, 16, 1.
            idx.insert(idx.end(), {0, 1 + k, 1 + (k + 1) % kRing});
        }
        gameObject().getComponent<MeshRenderer>()->setMesh(std::move(v), std::move(idx));
    }
};

// Owns a whole runtime with its scene. The constructor attaches the backend before the first frame
// is drawn, and also runs the warm-up, so a finished object is ready to be timed.
class EngineFrame {
public:
    explicit EngineFrame(const Layout& l) {
        Application::setScreenSize(kWidth, kHeight);
        backend_ = OffscreenRenderBackend::create(kWidth, kHeight);
        runtime_ = std::make_unique<Runtime>();
        runtime_->system<RenderSystem>()->setBackend(backend_.get());
        auto cam = GameObject::create("Camera");
        cam->addComponent<Camera>()->orthographicSize = 5;
        for (auto& q : l.quads) {
            auto o = GameObject::create("Sprite");
            o->transform().setPosition({q.position, 0});
            o->transform().setLocalRotation(q.rotation);
            o->transform().setLocalScale({q.scale, q.scale});
            auto* r = o->addComponent<SpriteRenderer>();
            r->sprite = q.sprite;
            r->color = q.tint;
        }
        for (std::size_t i = 0; i < l.jellies.size(); ++i) {
            auto o = GameObject::create("Jelly");
            o->transform().setPosition({l.jellies[i], 0});
            // The renderer is added before the feeder that hands it a mesh.
            o->addComponent<MeshRenderer>()->sprite = l.jelly;
            o->addComponent<RingFeeder>()->index = int(i);
        }
        for (int i = 0; i < kSystems; ++i) {
            auto o = GameObject::create("Fx");
            // Five sources, 3 units apart, from x = -6 to x = 6.
            o->transform().setPosition({-6.0f + 3.0f * float(i), -1.0f, 0});
            auto* ps = o->addComponent<ParticleSystem>();
            ps->emissionRate = 40;
            ps->startLifetime = {2, 3};
            ps->startSpeed = {0.5f, 1.5f};
            ps->startSize = {0.2f, 0.4f};
            ps->endColor = Color{1, 1, 1, 0};
            ps->setMaterial(l.particle);
        }
        // Collected once, after the last system is created. The pointers are borrowed from the
        // runtime's objects and are good only while those live.
        systems_ = particleSystems();
        for (int i = 0; i < 150; ++i)
            frame(); // particles reach their steady count
    }
    ~EngineFrame() {
        // Detaches the backend first, so the render system no longer refers to it while the
        // runtime is torn down.
        runtime_->system<RenderSystem>()->setBackend(nullptr);
        runtime_.reset();
    }
    void frame() { runtime_->frame(kFrame); }
    // Summed afresh on each call, since the count changes as particles are born and die.
    int particles() const {
        int n = 0;
        for (auto* p : systems_)
            n += p->particleCount();
        return n;
    }

private:
    std::vector<ParticleSystem*> particleSystems() {
        std::vector<ParticleSystem*> out;
        runtime_->world().forEachObject([&](GameObject& o) {
            if (auto* p = o.getComponent<ParticleSystem>()) out.push_back(p);
        });
        return out;
    }
    // Declared before the runtime, so it is destroyed after it.
    std::unique_ptr<OffscreenRenderBackend> backend_;
    std::unique_ptr<Runtime> runtime_;
    std::vector<ParticleSystem*> systems_;
};

// The same picture with nothing but SDL calls: textures made once, rects placed once, the
// meshes' vertices and the particles moved by hand.
class BareSdlFrame {
public:
    // The order matters: the renderer draws into the surface, and place() and texture() need the
    // renderer to make textures.
    explicit BareSdlFrame(const Layout& l) : layout_(l) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        for (auto& q : l.quads)
            quads_.push_back(place(q));
        jellyTexture_ = texture(l.jelly);
        particleTexture_ = texture(l.particle);
        Random::seed(3);
        // A fixed pool, of which each frame draws only the first particleCount. The size is turned
        // into pixels here, 14.4 to 28.8, to save doing it for each draw.
        for (int i = 0; i < 4000; ++i)
            particles_.push_back({{Random::range(-6.0f, 6.0f), -1.0f},
                                  {Random::range(-0.5f, 0.5f), 1.0f},
                                  Random::range(0.2f, 0.4f) * kPixelsPerUnit,
                                  Random::range(0.0f, 1.0f)});
    }
    ~BareSdlFrame() {
        // Textures go before the renderer, because SDL frees a renderer's remaining textures with
        // it and the pointers here would then be stale. The surface goes last, as the renderer
        // draws into it.
        for (auto& [id, t] : textures_)
            SDL_DestroyTexture(t);
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }

    // Draws sprites, then jellies, then particles, so later groups lie on top. Particles also move
    // here, by one fixed step per call.
    void frame(int particleCount) {
        t_ += float(kFrame);
        SDL_SetRenderDrawColor(renderer_, 150, 210, 245, 255);
        SDL_RenderClear(renderer_);
        for (auto& q : quads_) {
            // The colour belongs to the texture and not to the draw call, and many quads share one
            // atlas page, so it has to be set again for each quad.
            SDL_SetTextureColorMod(q.texture, q.r, q.g, q.b);
            // drawParticles leaves its last alpha on a texture that may be the same page, so full
            // opacity is restored here.
            SDL_SetTextureAlphaMod(q.texture, 255);
            // Upright quads take the plain copy and only turned ones pay for rotation.
            if (q.angle == 0)
                SDL_RenderCopyF(renderer_, q.texture, &q.src, &q.dst);
            else
                SDL_RenderCopyExF(renderer_, q.texture, &q.src, &q.dst, q.angle, nullptr,
                                  SDL_FLIP_NONE);
        }
        for (std::size_t i = 0; i < layout_.jellies.size(); ++i)
            drawJelly(i);
        drawParticles(particleCount);
    }

private:
    struct Quad {
        SDL_Texture* texture;
        SDL_Rect src;
        SDL_FRect dst;
        double angle;
        Uint8 r, g, b;
    };
    struct Dot {
        Vec2 position, velocity;
        float size, phase;
    };

    // Turns y over, because SDL counts rows downwards: world (0, 1) becomes pixel (640, 288),
    // above the centre at 360.
    static SDL_FPoint toPixels(Vec2 w) {
        return {kWidth / 2.0f + w.x * kPixelsPerUnit, kHeight / 2.0f - w.y * kPixelsPerUnit};
    }

    // Makes one SDL texture per atlas page and reuses it for each sprite on that page. The
    // reference t points into the map, so assigning to it stores the new texture for later calls.
    SDL_Texture* texture(const Sprite& s) {
        auto& t = textures_[s.texture->id()];
        if (!t) {
            const Image& img = s.texture->image();
            // The surface only borrows the image's pixels. SDL copies them into the texture, so
            // freeing the surface straight after is fine and the image itself is left unchanged.
            SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormatFrom(
                const_cast<std::uint8_t*>(img.data()), img.width(), img.height(), 32, img.pitch(),
                SDL_PIXELFORMAT_RGBA32);
            t = SDL_CreateTextureFromSurface(renderer_, surf);
            SDL_FreeSurface(surf);
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        }
        return t;
    }

    // Works out the pixel rectangle once, so the frame loop has no layout left to do. Half the
    // size is taken off the centre, as SDL places a rectangle by its top left corner.
    Quad place(const Layout::Quad& q) {
        Vec2 size = q.sprite.worldSize() * q.scale * kPixelsPerUnit;
        SDL_FPoint c = toPixels(q.position);
        return {texture(q.sprite),
                {q.sprite.x, q.sprite.y, q.sprite.w, q.sprite.h},
                {c.x - size.x / 2, c.y - size.y / 2, size.x, size.y},
                -q.rotation,
                255,
                255,
                Uint8(q.tint.b * 255)};
    }

    void drawJelly(std::size_t i) {
        ring(layout_.jellies[i], 0.8f, t_, int(i), points_);
        const Sprite& s = layout_.jelly;
        float tw = float(s.texture->width()), th = float(s.texture->height());
        // Maps sprite coordinates from 0 to 1 into the whole page. With x = 64, w = 64 and a page
        // 256 wide, u = 0.5 gives (64 + 32) / 256 = 0.375. v is turned over because image rows run
        // downwards.
        auto uv = [&](float u, float v) {
            return SDL_FPoint{(float(s.x) + u * float(s.w)) / tw,
                              (float(s.y) + (1 - v) * float(s.h)) / th};
        };
        vertices_.clear();
        indices_.clear();
        vertices_.push_back({toPixels(points_[0]), {255, 255, 255, 255}, uv(0.5f, 0.5f)});
        for (int k = 0; k < kRing; ++k) {
            float a = 2 * kPi * float(k) / kRing;
            vertices_.push_back({toPixels(points_[std::size_t(k) + 1]),
                                 {255, 255, 255, 255},
                                 uv(0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a))});
            // The same fan as in RingFeeder, so both sides draw the same number of triangles.
            indices_.insert(indices_.end(), {0, 1 + k, 1 + (k + 1) % kRing});
        }
        SDL_RenderGeometry(renderer_, jellyTexture_, vertices_.data(), int(vertices_.size()),
                           indices_.data(), int(indices_.size()));
    }

    void drawParticles(int count) {
        const Sprite& s = layout_.particle;
        SDL_Rect src{s.x, s.y, s.w, s.h};
        // A count beyond the pool of 4000 is cut to the pool's size.
        for (int i = 0; i < count && i < int(particles_.size()); ++i) {
            Dot& d = particles_[std::size_t(i)];
            d.position += d.velocity * float(kFrame);
            // Particles rise 1 unit per second and start again at -1 once above 2, so a round trip
            // takes about 3 s and the number drawn does not fall.
            if (d.position.y > 2) d.position.y = -1;
            SDL_FPoint c = toPixels(d.position);
            SDL_FRect dst{c.x - d.size / 2, c.y - d.size / 2, d.size, d.size};
            SDL_SetTextureColorMod(particleTexture_, 255, 255, 255);
            // Phase is fixed for each particle, so its opacity does not change: a phase of 0.25
            // gives 191.
            SDL_SetTextureAlphaMod(particleTexture_, Uint8(255 * (1 - d.phase)));
            SDL_RenderCopyF(renderer_, particleTexture_, &src, &dst);
        }
    }

    // Held by reference, so the layout must outlive this object.
    const Layout& layout_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    // Owns the textures; the pointers in quads_ and the two below are borrowed from it.
    std::map<std::uint64_t, SDL_Texture*> textures_;
    std::vector<Quad> quads_;
    SDL_Texture* jellyTexture_ = nullptr;
    SDL_Texture* particleTexture_ = nullptr;
    std::vector<Dot> particles_;
    // Scratch space kept between frames, so that after the first jelly the vectors can reuse their
    // memory.
    std::vector<Vec2> points_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    float t_ = 0;
};

void BM_AtlasLoad(benchmark::State& state) {
    auto dir = findAtlases();
    for (auto _ : state) {
        // Empties the library first, so the time covers a full load and not pages left by another
        // benchmark.
        AtlasLibrary::instance().clear();
        if (dir.empty()) {
            state.SkipWithError("no built atlases (build the art, or set MEADOW_RESOURCES)");
            break;
        }
        auto t = Clock::now();
        auto stats = AtlasLibrary::instance().loadAll(dir);
        double ms = msSince(t);
        state.counters["atlases"] = stats.atlases;
        state.counters["load_ms"] = ms;
        std::printf("atlas load: %d atlases, %d sprites in %.1f ms\n", stats.atlases, stats.sprites,
                    ms);
    }
}
BENCHMARK(BM_AtlasLoad)->Iterations(1)->Unit(benchmark::kMillisecond);

// With no atlases on disk it still runs, on the generated page.
void BM_RenderFrameVsBareSdl(benchmark::State& state) {
    auto dir = findAtlases();
    AtlasLibrary::instance().clear();
    if (!dir.empty()) AtlasLibrary::instance().loadAll(dir);
    // Declared before both drawers and so destroyed after them, which the reference in
    // BareSdlFrame needs.
    Layout layout = makeLayout();
    EngineFrame engine(layout);
    BareSdlFrame bare(layout);
    double engineMs = 0, bareMs = 0;
    for (auto _ : state) {
        // The two sides take turns within each iteration, so a busy moment of the machine weighs
        // on both sums.
        auto t0 = Clock::now();
        engine.frame();
        engineMs += msSince(t0);
        auto t1 = Clock::now();
        bare.frame(engine.particles());
        bareMs += msSince(t1);
    }
    double n = double(state.iterations());
    state.counters["engine_ms"] = engineMs / n;
    state.counters["bare_sdl_ms"] = bareMs / n;
    state.counters["particles"] = engine.particles();
    std::printf("frame: engine %.2f ms, bare SDL %.2f ms, %d particles\n", engineMs / n, bareMs / n,
                engine.particles());
    // Dividing the sums gives the same figure as dividing the two averages: 360 ms against 300 ms
    // prints 1.200.
    std::printf("ratio render_frame_vs_bare_sdl = %.3f\n", engineMs / bareMs);
    AtlasLibrary::instance().clear();
}
BENCHMARK(BM_RenderFrameVsBareSdl)->Iterations(300)->Unit(benchmark::kMillisecond);

} // namespace
