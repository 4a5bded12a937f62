#pragma once
// Decides which of the frame's draws come from the back end's static layer: plain sprites that
// drew the same thing (texture, place, size, turn, flips, tint) for the last few frames, taken
// from the front of the draw order. The layer is redrawn only when that set, the output's size
// or the clear colour changed, so a still backdrop costs one opaque copy.
//
// The layer starts from the clear colour and is the frame's first drawing, so it is exactly what
// drawing its sprites over the clear gives. A still sprite behind a moving thing may still join
// it when the two touch no common pixel (their draws then give the same pixels in either order);
// one that overlaps a moving thing before it stays out, as does everything after that. A layer
// further back would have to be blended over the moving things below it, which SDL's blend
// modes cannot do to the same pixels.

#include "platform/core/instance_id.h"
#include "platform/render/render_queue.h"
#include "platform/render/renderer.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace wm {

class StaticLayerCache {
public:
    struct Plan {
        std::vector<std::size_t> held; // entries the layer holds, in order (none: no layer)
        bool redraw = false;           // the layer must be drawn again before it is used
    };

    // Part of the output the held sprites must cover before a layer pays for its copy.
    static constexpr float kMinimumCover = 0.5f;
    // Frames a sprite must draw alike before it joins: one that changes now and then (a 30 Hz
    // animation, a sun that creeps) would redraw the layer each time it joins and leaves.
    static constexpr int kSettleFrames = 8;
    // Moving things a still sprite may be moved in front of; past them the layer ends.
    static constexpr std::size_t kMostPassed = 64;

    // `kept`: the back end still holds the layer last drawn.
    const Plan& plan(const std::vector<RenderQueue::Entry>& entries, const ViewTransform& view,
                     Color clear, int width, int height, bool kept);
    // The planned redraw happened (true) or the back end could not keep a layer (false).
    void drawn(bool ok);
    // Forgets the layer (a new back end).
    void reset();
    // Times the layer was drawn since the last reset.
    int redraws() const { return redraws_; }

private:
    struct Seen {
        LayerKey key;
        std::uint64_t frame = 0;
        int alike = 0; // frames in a row it drew the same
    };
    struct Item {
        InstanceId id;
        LayerKey key;
        bool operator==(const Item&) const = default;
    };
    struct Layer {
        int width = 0, height = 0;
        Color clear;
        std::vector<Item> items;
        bool operator==(const Layer&) const = default;
    };
    bool settled(const RenderQueue::Entry& e, const ViewTransform& view, LayerKey& key);
    void forgetUnseen();
    bool passes(const Rect& pixels) const;

    std::unordered_map<InstanceId, Seen> seen_;
    std::uint64_t frame_ = 0;
    Layer wanted_, held_;
    Plan plan_;
    std::vector<Rect> passed_; // output pixels of the moving things the layer went past
    bool valid_ = false, disabled_ = false;
    int redraws_ = 0;
};

} // namespace wm
