#pragma once
// The sound of a behaviour whose action does not wait for it: it starts after its delay and
// then plays on by itself.

#include "core/audio/sound_manager.h"

#include <memory>

namespace wm {

class Component;

class DelayedSound {
public:
    // Completes once the sound has started (or was refused). `owner` holds the component that
    // owns `sounds`, so the player outlives the delay.
    static Task<> Start(std::shared_ptr<Component> owner, SoundManager& sounds, AudioClipRef clip,
                        int delayMsec, float volume);
};

} // namespace wm
