/*
 * Keeps a renderer on the current render system's list while it is enabled, and caches its layer
 * index.
 */
#include "platform/render/renderer.h"

#include "platform/render/render_system.h"
#include "platform/render/sorting_layers.h"

namespace wm {

void Renderer::OnEnable() {
    if (auto* rs = RenderSystem::current()) rs->add(*this);
}

void Renderer::OnDisable() {
    if (auto* rs = RenderSystem::current()) rs->remove(*this);
}

int Renderer::sortingLayerIndex(const SortingLayers& layers) const {
    // The search by name runs only on the first call and after sortingLayer changes.
    if (!layerResolved_ || resolvedLayer_ != sortingLayer) {
        layerIndex_ = layers.indexOf(sortingLayer);
        resolvedLayer_ = sortingLayer;
        layerResolved_ = true;
    }
    return layerIndex_;
}

} // namespace wm
