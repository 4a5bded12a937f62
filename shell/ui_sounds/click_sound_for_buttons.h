#pragma once
// The grown-ups' screens answer every press with a quiet click: placed on a screen's root, it
// gives every button and switch below it (also the ones still hidden) the same sound.

#include "core/audio/sound_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/objects/component.h"

namespace wm {

class ClickSoundForButtons : public Component {
public:
    AudioClipRef Sound;
    float Volume = 1;
    // Silent while the child lock holds: the locked buttons answer with the lock's refusal only.
    bool SilentWhileLocked = false;

    int attachedCount() const { return _attached; }

protected:
    void Awake() override;

private:
    void click();

    SoundManager _soundManager;
    int _attached = 0;
};

} // namespace wm
