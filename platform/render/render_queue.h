#pragma once
// The renderers seen this frame, in drawing order.

#include "platform/core/instance_id.h"

#include <vector>

namespace wm {

class Renderer;

class RenderQueue {
public:
    struct Entry {
        int layer;
        int order;
        float z;
        InstanceId id;
        Renderer* renderer;
    };

    void clear() { entries_.clear(); }
    void add(Renderer& renderer, int layerIndex);
    // Layer, then order, then farther z first, then creation order.
    void sort();
    const std::vector<Entry>& entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
};

} // namespace wm
