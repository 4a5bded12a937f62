#pragma once
// One paint splash on the stall: a drawn splat in the bucket's colour with a wet sound.

#include "core/audio/sound_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/objects/component.h"
#include "platform/render/sprite.h"
#include "platform/tasks/task.h"

#include <vector>

namespace wm {

class SplashController : public Component {
public:
    std::vector<Sprite> Sprites;
    AudioClipRef Sound;

    void SetColor(Color color);
    void SetRandomSplash();
    Task<> PlaySound();

private:
    SoundManager _soundManager;
};

} // namespace wm
