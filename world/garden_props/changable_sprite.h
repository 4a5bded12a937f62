#pragma once
// Holds a list of sprites and steps through it: the first step after start shows sprite 1.
// Fruits use it to come back to their tree as another kind.

#include "platform/objects/component.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"

#include <vector>

namespace wm {

class ChangableSprite : public Component {
public:
    std::vector<Sprite> Sprites;

    void ChangeSprite(const Sprite& sprite);
    void ChangeSpriteToNext();
    int spriteIndex() const { return _spriteIndex; }

protected:
    void Start() override;

private:
    SpriteRenderer* renderer();

    Ref<SpriteRenderer> _spriteRenderer;
    int _spriteIndex = 0;
};

} // namespace wm
