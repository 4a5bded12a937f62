#pragma once
// Shows the next sprite of a list on each run, cycling, optionally shrinking the object away
// and growing it back around the change; a sound starts alongside.

#include "core/audio/sound_manager.h"
#include "core/behaviours/i_behaviour.h"
#include "platform/objects/component.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"

#include <vector>

namespace wm {

class BehaviourChangeSprite : public Component, public IBehaviour {
public:
    bool IsRunning = false;
    bool OnlyOneOnimationAtOnce = true;
    std::vector<Sprite> Sprites;
    int ActionDelayInMs = 0;
    int SoundDelayInMsec = 0;
    float OnClickSoundVolume = 1;
    AudioClipRef OnClickSound;
    bool UseAnim = false;                 // shrink to nothing, change, grow back
    Ref<SpriteRenderer> TargetGameObject; // none: the object's own renderer

    Task<> Run() override;

protected:
    void Awake() override;

private:
    static constexpr float kShrinkSeconds = 0.3f;
    static constexpr float kGrowSeconds = 1.0f;

    Task<> changeSprite();
    void showNextSprite();

    SoundManager _soundManager;
    int _spriteNo = 0;
};

} // namespace wm
