#pragma once
// A sprite mask: invisible itself, it cuts the sprites whose maskInteraction asks for it. Its
// shape is its sprite's alpha at the mask's transform. A mask cuts only the masked sprites below
// its own parent, and a sprite takes the nearest masks above it (MaskScopes); masks only cut
// sprite renderers, not meshes, particles or trails.

#include "platform/objects/component.h"
#include "platform/render/render_backend.h"
#include "platform/render/sprite.h"

#include <optional>

namespace wm {

class ViewTransform;

class SpriteMask : public Component {
public:
    Sprite sprite;

    Rect bounds() const;
    // Where the mask lands this frame; nothing without a sprite.
    std::optional<MaskShape> shape(const ViewTransform& view) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace wm
