/*
 * Chooses each frame which entries the static layer holds and whether it must be redrawn. plan()
 * gathers settled sprites into wanted_ and compares that with held_, the layer last drawn. The
 * caller then reports a redraw through drawn(), which adopts wanted_ or turns layers off until
 * reset().
 */
#include "platform/render/static_layer_cache.h"

#include <algorithm>

namespace wm {

bool StaticLayerCache::settled(const RenderQueue::Entry& e, const ViewTransform& view,
                               LayerKey& key) {
    if (!e.renderer->layerKey(view, key)) return false;
    Seen& seen = seen_[e.id];
    // Needs the same key in the frame just before. First seen in frame 20, a sprite has alike 0
    // then and 8 in frame 28, when it settles.
    bool same = seen.frame + 1 == frame_ && seen.key == key;
    seen = {key, frame_, same ? seen.alike + 1 : 0};
    return seen.alike >= kSettleFrames;
}

void StaticLayerCache::forgetUnseen() {
    // Also drops entries whose layerKey() failed this frame, so they count from zero again.
    std::erase_if(seen_, [&](const auto& kv) { return kv.second.frame != frame_; });
}

namespace {
// Output pixels a renderer may touch, with room for SDL's rounding.
Rect pixelsOf(const Renderer& r, const ViewTransform& view) {
    constexpr float kMargin = 2;
    Rect world = r.bounds();
    Vec2 a = view.toPixels(world.min), b = view.toPixels(world.max);
    return {{std::min(a.x, b.x) - kMargin, std::min(a.y, b.y) - kMargin},
            {std::max(a.x, b.x) + kMargin, std::max(a.y, b.y) + kMargin}};
}
} // namespace

bool StaticLayerCache::passes(const Rect& pixels) const {
    return std::none_of(passed_.begin(), passed_.end(),
                        [&](const Rect& p) { return p.overlaps(pixels); });
}

const StaticLayerCache::Plan& StaticLayerCache::plan(const std::vector<RenderQueue::Entry>& entries,
                                                     const ViewTransform& view, Color clear,
                                                     int width, int height, bool kept) {
    ++frame_;
    wanted_ = {width, height, clear, {}};
    plan_.held.clear();
    passed_.clear();
    bool open = !disabled_;
    float cover = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto& e = entries[i];
        LayerKey key;
        // Every entry is looked at, so one that stops moving can join at once.
        bool still = settled(e, view, key);
        if (!open) continue;
        Rect pixels = pixelsOf(*e.renderer, view);
        if (still && passes(pixels)) {
            plan_.held.push_back(i);
            wanted_.items.push_back({e.id, key});
            // Each sprite counts for at most the output's size: at 1920x1080, a 4000x300 quad adds
            // 1920 x 300 = 576,000 of the 1,036,800 pixels needed.
            cover +=
                std::min(key.quad.size.x, float(width)) * std::min(key.quad.size.y, float(height));
        } else if (passed_.size() < kMostPassed) {
            passed_.push_back(pixels);
        } else {
            open = false;
        }
    }
    forgetUnseen();
    if (wanted_.items.empty() || cover < kMinimumCover * float(width) * float(height)) {
        plan_.held.clear();
        plan_.redraw = false;
    } else {
        plan_.redraw = !(valid_ && kept && held_ == wanted_);
    }
    return plan_;
}

void StaticLayerCache::drawn(bool ok) {
    valid_ = ok;
    redraws_ += ok ? 1 : 0;
    if (ok)
        held_ = wanted_;
    else
        disabled_ = true;
}

void StaticLayerCache::reset() {
    // seen_ is kept, so sprites already settled can join the new layer at once.
    valid_ = false;
    disabled_ = false;
    held_ = {};
    redraws_ = 0;
}

} // namespace wm
