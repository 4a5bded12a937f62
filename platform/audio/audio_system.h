#pragma once
// The audio module of a run: the back end that makes the sound, the clips loaded so far and the
// listener's pause. Sources reach it through AudioSystem::current().
//
// Which back end a run gets is chosen when its Runtime is made: the sound device when a window
// is open (or when selected), else the recorder. Tests select the recorder for the whole test
// program; a run whose device cannot open falls back to the recorder, silently.

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_clip_library.h"
#include "platform/runtime/runtime.h"

#include <memory>

namespace wm {

class RecordingAudioBackend;

enum class AudioOutput {
    Auto,      // the device when SDL's video is up (a window), else the recorder
    Device,    // SDL_mixer, or SDL's dummy driver without a sound card
    Recording, // silent, records every play
};

class AudioSystem final : public FrameSystem {
public:
    // For runtimes made from now on.
    static void selectOutput(AudioOutput output);
    static AudioOutput selectedOutput();

    explicit AudioSystem(Runtime& runtime);
    ~AudioSystem() override;

    // The module of the running game; null when no runtime exists.
    static AudioSystem* current();

    AudioBackend& backend() { return *backend_; }
    // The recorder, when this run records instead of playing.
    RecordingAudioBackend* recording() { return recording_; }
    AudioClipLibrary& clips() { return *clips_; }

    // The listener's pause, which the game sets (sound switched off).
    bool paused() const { return paused_; }
    void setPaused(bool paused);
    // The host's hold while the window is out of sight; independent of the game's pause, so
    // coming back never switches on a sound the parent switched off.
    bool suspended() const { return suspended_; }
    void setSuspended(bool suspended);
    // A hold that silences everything on top of the pause (a full-screen ad over the game);
    // releasing it leaves the pause as the settings set it.
    bool held() const { return held_; }
    void setHeld(bool held);

    void endFrame() override;

private:
    std::unique_ptr<AudioBackend> backend_;
    RecordingAudioBackend* recording_ = nullptr;
    std::unique_ptr<AudioClipLibrary> clips_;
    bool paused_ = false;
    bool suspended_ = false;
    bool held_ = false;
};

} // namespace wm
