#pragma once
// An animal hiding in a tree's crown: when its tree is touched it peeps out with its sound, for
// at least 3 s and at least as long as the sound; touches meanwhile start nothing new.

#include "core/audio/sound_manager.h"
#include "platform/animation/animator.h"
#include "platform/objects/component.h"

namespace wm {

class AnimalInTreeController : public Component {
public:
    AudioClipRef SoundOntouch;
    float SoundVolume = 1;

    Task<> PlayMainAnimation();
    bool playing() const { return _isPlaying; }

protected:
    void Start() override;

private:
    void play(const char* state);

    Ref<Animator> _animator;
    SoundManager _soundManager;
    bool _isPlaying = false;
};

} // namespace wm
