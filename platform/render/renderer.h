#pragma once
// Base of everything the render system draws. A renderer takes part while it is enabled and its
// object is active; disabling it (TransformHelpers::SetEnabled) hides it without touching the
// object. Draw order: sorting layer (back to front), then sortingOrder, then the farther z
// first, then creation order.

#include "platform/core/math.h"
#include "platform/objects/component.h"
#include "platform/render/mask_scopes.h"
#include "platform/render/render_backend.h"
#include "platform/render/view_transform.h"

#include <cstdint>
#include <span>
#include <string>

namespace wm {

class SortingLayers;

// What a plain sprite draws in one frame, as the static layer compares it between frames.
struct LayerKey {
    std::uint64_t texture = 0;
    std::uint32_t version = 0;
    int x = 0, y = 0, w = 0, h = 0; // the sprite's rect in its texture
    SpriteQuad quad;

    bool operator==(const LayerKey&) const = default;
};

struct RenderContext {
    RenderBackend& backend;
    const ViewTransform& view;
    const MaskScopes& masks; // the frame's sprite masks, when a masked sprite is drawn
};

class Renderer : public Component {
public:
    std::string sortingLayer = "Default";
    int sortingOrder = 0;

    // World rectangle the renderer may cover: culling and OnBecameVisible/OnBecameInvisible.
    virtual Rect bounds() const = 0;
    virtual void draw(RenderContext& context) = 0;
    // Once a frame before culling (after LateUpdate), with the game time in seconds.
    virtual void prepare(double /*gameTime*/) {}
    virtual bool usesMask() const { return false; }
    // What it draws this frame, when it is a plain sprite the static layer may keep; false for
    // anything else (meshes, masked sprites, particles, trails).
    virtual bool layerKey(const ViewTransform& /*view*/, LayerKey& /*key*/) const { return false; }

    // Seen by the main camera in the last rendered frame.
    bool isVisible() const { return visible_; }
    int sortingLayerIndex(const SortingLayers& layers) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class VisibilityTracker;
    bool visible_ = false;
    mutable std::string resolvedLayer_;
    mutable int layerIndex_ = 0;
    mutable bool layerResolved_ = false;
};

// Declares the fields every renderer shares, for WM_REGISTER_COMPONENT.
template <class Builder>
void registerRendererFields(Builder& t) {
    t.field("sortingLayer", &Renderer::sortingLayer);
    t.field("sortingOrder", &Renderer::sortingOrder);
}

} // namespace wm
