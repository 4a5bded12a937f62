/*
 * Passes the listener's pause to the running audio system; without one it reads false and ignores
 * writes.
 */
#include "platform/audio/audio_listener.h"

#include "platform/audio/audio_system.h"

namespace wm {

bool AudioListener::pause() {
    auto* audio = AudioSystem::current();
    return audio && audio->paused();
}

void AudioListener::setPause(bool paused) {
    if (auto* audio = AudioSystem::current()) audio->setPaused(paused);
}

} // namespace wm
