/*
 * Runs the frame's drawing: prepares the renderers, culls them against the main camera, sorts the
 * visible ones and sends them to the back end. Renderers, particle systems and masks are
 * registered as raw pointers, so each must be removed before it dies. Draws that stay the same
 * between frames can be held in a static layer, and the frame itself then draws only the rest.
 * Without a back end, culling and visibility updates still run.
 */
#include "platform/render/render_system.h"

#include "platform/camera/camera.h"
#include "platform/core/application.h"
#include "platform/core/resources.h"
#include "platform/objects/game_object.h"
#include "platform/render/atlas_library.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_backend.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_mask.h"

#include <algorithm>
#include <chrono>

namespace wm {

WM_RUNTIME_MODULE(RenderSystem, RenderSystem::kModuleOrder)

RenderSystem::RenderSystem(Runtime& runtime) : runtime_(runtime) {
    layers_.load(Resources::scenesDir() / "SortingLayers.json");
}

RenderSystem::~RenderSystem() = default;

RenderSystem* RenderSystem::current() {
    auto* rt = Runtime::tryCurrent();
    return rt ? rt->system<RenderSystem>() : nullptr;
}

void RenderSystem::setBackend(RenderBackend* backend) {
    backend_ = backend;
    // What the layer cache knows describes the old back end's picture, so it is dropped before the
    // new one is used. Null detaches the back end.
    layer_.reset();
    if (!backend_) return;
    for (auto& t : AtlasLibrary::instance().textures())
        backend_->preload(t);
}

void RenderSystem::add(Renderer& r) {
    if (std::find(renderers_.begin(), renderers_.end(), &r) == renderers_.end())
        renderers_.push_back(&r);
}

void RenderSystem::remove(Renderer& r) {
    std::erase(renderers_, &r);
    visibility_.forget(r);
}

void RenderSystem::add(ParticleSystem& p) {
    if (std::find(particles_.begin(), particles_.end(), &p) == particles_.end())
        particles_.push_back(&p);
}

void RenderSystem::remove(ParticleSystem& p) {
    std::erase(particles_, &p);
}

void RenderSystem::add(SpriteMask& m) {
    if (std::find(masks_.begin(), masks_.end(), &m) == masks_.end()) masks_.push_back(&m);
}

void RenderSystem::remove(SpriteMask& m) {
    std::erase(masks_, &m);
}

void RenderSystem::animate(float dt) {
    // Walks a copy of the list, so a system added or removed during simulate does not invalidate
    // the loop.
    for (auto* p : std::vector(particles_))
        p->simulate(dt);
}

// A null view makes every renderer invisible, yet each still gets its visibility update. Only
// visible renderers can set anyMasked, so masks are not gathered for sprites outside the view.
void RenderSystem::cull(const Rect* view, bool& anyMasked) {
    queue_.clear();
    for (auto* r : renderers_) {
        bool visible = view && view->overlaps(r->bounds());
        visibility_.update(*r, visible);
        if (!visible) continue;
        queue_.add(*r, r->sortingLayerIndex(layers_));
        anyMasked = anyMasked || r->usesMask();
    }
    queue_.sort();
    lastOrder_.clear();
    for (auto& e : queue_.entries())
        lastOrder_.push_back(e.id);
}

// Returns the queue indices that the layer already shows, redrawing the layer first when the plan
// asks for it. If the back end cannot begin the layer, the empty list comes back and those entries
// are drawn in the frame as usual.
const std::vector<std::size_t>& RenderSystem::drawLayer(RenderContext& context, Color clear) {
    auto& entries = queue_.entries();
    auto& plan = layer_.plan(entries, context.view, clear, backend_->width(), backend_->height(),
                             backend_->hasLayer());
    if (plan.held.empty() || !plan.redraw) return plan.held;
    bool ok = backend_->beginLayer(clear);
    if (ok) {
        for (std::size_t i : plan.held)
            entries[i].renderer->draw(context);
        backend_->endLayer();
    }
    layer_.drawn(ok);
    return ok ? plan.held : noneHeld_;
}

void RenderSystem::draw(const ViewTransform& view, Color clear, bool anyMasked) {
    maskScopes_.clear();
    if (anyMasked)
        for (auto* m : masks_)
            if (auto shape = m->shape(view)) maskScopes_.add(m->transform().parent(), *shape);
    // The masks must be sealed before drawLayer, because renderers drawn into the layer use the
    // same context as those in the frame.
    maskScopes_.seal();
    RenderContext context{*backend_, view, maskScopes_};
    auto& held = drawLayer(context, clear);
    backend_->beginFrame(clear, !maskScopes_.empty(), !held.empty());
    auto& entries = queue_.entries();
    auto next = held.begin();
    // Walks the queue and the held indices together, which relies on both ascending. With five
    // entries and 0, 1 and 3 held, only 2 and 4 are drawn here.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (next != held.end() && *next == i) {
            ++next;
            continue;
        }
        entries[i].renderer->draw(context);
    }
    backend_->endFrame();
}

void RenderSystem::render() {
    auto started = std::chrono::steady_clock::now();
    double now = runtime_.clock().time();
    // Every renderer is prepared, visible or not, before cull asks for its bounds.
    for (auto* r : renderers_)
        r->prepare(now);

    Camera* camera = Camera::main();
    Rect view = camera ? camera->viewRect() : Rect{};
    bool anyMasked = false;
    cull(camera ? &view : nullptr, anyMasked);

    if (backend_) {
        // Without a camera: the meadow's sky rather than a black hole.
        Color clear = camera ? camera->backgroundColor : Color{0.59f, 0.82f, 0.96f, 1};
        // Without a camera the queue is empty, so the frame shows just the clear colour.
        draw(ViewTransform(view, backend_->width(), backend_->height()), clear, anyMasked);
    }
    // Runs once cull and draw have finished walking the renderers, with or without a back end.
    visibility_.dispatch();
    lastRenderSeconds_ =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

} // namespace wm
