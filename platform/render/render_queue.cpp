/*
 * Copies each renderer's sort keys when it is added, so sorting compares plain values and never
 * calls a renderer.
 */
#include "platform/render/render_queue.h"

#include "platform/objects/game_object.h"
#include "platform/render/renderer.h"

#include <algorithm>

namespace wm {

void RenderQueue::add(Renderer& r, int layerIndex) {
    entries_.push_back(
        {layerIndex, r.sortingOrder, r.transform().position().z, r.instanceId(), &r});
}

void RenderQueue::sort() {
    std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z > b.z;
        // std::sort is not stable; the id settles ties, so overlapping renderers do not swap
        // places between frames.
        return a.id < b.id;
    });
}

} // namespace wm
