#pragma once
// The render phase: once a frame (after LateUpdate) it lets trails sample their path, culls
// every active renderer against the main camera's view, tells objects when they came into or
// went out of view, sorts what is seen and draws it through the back end: the still backdrop
// from the back end's static layer (StaticLayerCache), the rest one by one. It also steps the
// particle systems in the animation phase.
//
// Without a back end (tests, or a display that cannot draw) culling, visibility call-backs and
// particles still run; nothing is drawn. The host hands the display's back end over; tests that
// look at pixels attach an OffscreenRenderBackend themselves.
//
// Screen-space layers (UI) draw after the world: a FrameSystem with a module order above
// kModuleOrder draws in its render() through backend().

#include "platform/core/instance_id.h"
#include "platform/render/mask_scopes.h"
#include "platform/render/render_queue.h"
#include "platform/render/sorting_layers.h"
#include "platform/render/static_layer_cache.h"
#include "platform/render/visibility_tracker.h"
#include "platform/runtime/runtime.h"

#include <vector>

namespace wm {

class Renderer;
class ParticleSystem;
class SpriteMask;
class RenderBackend;
class ViewTransform;

class RenderSystem final : public FrameSystem {
public:
    static constexpr int kModuleOrder = 800;

    explicit RenderSystem(Runtime& runtime);
    ~RenderSystem() override;

    // The render system of the current runtime, or null.
    static RenderSystem* current();

    // Not owned; null draws nothing. Preloads the atlases' textures.
    void setBackend(RenderBackend* backend);
    RenderBackend* backend() const { return backend_; }
    SortingLayers& sortingLayers() { return layers_; }

    void animate(float dt) override;
    void render() override;

    // Instance ids of the renderers drawn (or, without a back end, that would have been drawn)
    // in the last frame, in order.
    const std::vector<InstanceId>& lastDrawOrder() const { return lastOrder_; }
    // Times the static layer was drawn since the back end was set.
    int staticLayerRedraws() const { return layer_.redraws(); }
    // Wall-clock cost of the last render phase, for benches and profiling.
    double lastRenderSeconds() const { return lastRenderSeconds_; }

    // Called by the components themselves while they are enabled.
    void add(Renderer& r);
    void remove(Renderer& r);
    void add(ParticleSystem& p);
    void remove(ParticleSystem& p);
    void add(SpriteMask& m);
    void remove(SpriteMask& m);

private:
    void cull(const Rect* view, bool& anyMasked);
    void draw(const ViewTransform& view, Color clear, bool anyMasked);
    // Brings the static layer up to date; the entries it holds (none without a layer).
    const std::vector<std::size_t>& drawLayer(RenderContext& context, Color clear);

    Runtime& runtime_;
    RenderBackend* backend_ = nullptr;
    SortingLayers layers_;
    std::vector<Renderer*> renderers_;
    std::vector<ParticleSystem*> particles_;
    std::vector<SpriteMask*> masks_;
    MaskScopes maskScopes_;
    RenderQueue queue_;
    StaticLayerCache layer_;
    std::vector<std::size_t> noneHeld_;
    VisibilityTracker visibility_;
    std::vector<InstanceId> lastOrder_;
    double lastRenderSeconds_ = 0;
};

} // namespace wm
