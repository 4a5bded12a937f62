#pragma once
// A flower of the bed: it opens with a random blossom and a sound, and sings when tapped.

#include "core/audio/sound_manager.h"
#include "core/input/touch_info.h"
#include "platform/objects/component.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"

#include <vector>

namespace wm {

class FlowerStandingController : public Component {
public:
    AudioClipRef MainSound;
    AudioClipRef OnShowSound;
    bool ShowRandomFlower = true;
    std::vector<Sprite> Flowers;

    void TouchInspector_OnTouch(TouchInfo& touchInfo);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    SoundManager _soundManager;
    Ref<SpriteRenderer> _flowerHead;
    int _touchSubscription = 0;
};

} // namespace wm
