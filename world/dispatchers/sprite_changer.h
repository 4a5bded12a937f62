#pragma once
// Switches its object's sprite among Sprites and back to the one it started with.

#include "platform/objects/component.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"

#include <vector>

namespace wm {

class SpriteChanger : public Component {
public:
    std::vector<Sprite> Sprites;

    void Initialize();
    void ChangeSprite(int spriteNo);
    void ChangeToInitialSprite();

protected:
    void Start() override { Initialize(); }

private:
    Ref<SpriteRenderer> _spriteRenderer;
    Sprite _initialSprite;
    bool _initialized = false;
};

} // namespace wm
