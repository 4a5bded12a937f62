#pragma once
// Keeps a wandering bee upright: turned to fly leftwards (90 to 270 degrees) its sprite is
// flipped vertically, so it never flies on its back.

#include "platform/objects/component.h"
#include "platform/render/sprite_renderer.h"

namespace wm {

class BeeController : public Component {
public:
    // Whether a bee turned by `degrees` is drawn flipped.
    static bool flippedAt(float degrees);

protected:
    void Start() override;
    void Update() override;

private:
    Ref<SpriteRenderer> _spriteRenderer;
};

} // namespace wm
