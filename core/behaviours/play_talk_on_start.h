#pragma once
// Says a voice line once, a while after its object starts.

#include "core/audio/localized_sounds.h"
#include "core/audio/sound_manager.h"
#include "platform/objects/component.h"
#include "platform/tasks/task.h"

namespace wm {

class PlayTalkOnStart : public Component {
public:
    LocalizedSounds Talks;
    int SoundDelayInMsec = 0; // wall-clock, from the object's start
    float OnClickSoundVolume = 1;

    Task<> Run();

protected:
    void Start() override;

private:
    SoundManager _soundManager;
};

} // namespace wm
