/*
 * Chooses the back end for a run, builds the clip library on it and publishes itself as the
 * current system. Three independent flags can silence the output, and each setter sends the back
 * end their combined state.
 */
#include "platform/audio/audio_system.h"

#include "platform/audio/mixer_audio_backend.h"
#include "platform/audio/recording_audio_backend.h"
#include "platform/core/resources.h"

#include <SDL.h>

namespace wm {

WM_RUNTIME_MODULE(AudioSystem, 60)

namespace {
AudioOutput g_output = AudioOutput::Auto;
AudioSystem* g_current = nullptr;

bool wantsDevice() {
    switch (g_output) {
    case AudioOutput::Device:
        return true;
    case AudioOutput::Recording:
        return false;
    case AudioOutput::Auto:
        // Asks SDL at construction, so the window has to be up before the runtime is made.
        return SDL_WasInit(SDL_INIT_VIDEO) != 0;
    }
    return false;
}
} // namespace

void AudioSystem::selectOutput(AudioOutput output) {
    g_output = output;
}
AudioOutput AudioSystem::selectedOutput() {
    return g_output;
}

AudioSystem::AudioSystem(Runtime& runtime) {
    if (wantsDevice()) backend_ = MixerAudioBackend::open();
    // Reached both when the recorder was chosen and when the device failed to open.
    if (!backend_) {
        auto recorder = std::make_unique<RecordingAudioBackend>(runtime.clock());
        recording_ = recorder.get();
        backend_ = std::move(recorder);
    }
    clips_ = std::make_unique<AudioClipLibrary>(*backend_, Resources::root() / "audio");
    g_current = this;
}

AudioSystem::~AudioSystem() {
    // Leaves the pointer alone if a later system has already replaced this one.
    if (g_current == this) g_current = nullptr;
}

AudioSystem* AudioSystem::current() {
    return g_current;
}

void AudioSystem::setPaused(bool paused) {
    paused_ = paused;
    // With the game's pause and a hold both set, releasing the hold still sends true, so the sound
    // stays off.
    backend_->setPaused(paused_ || suspended_ || held_);
}

void AudioSystem::setSuspended(bool suspended) {
    suspended_ = suspended;
    backend_->setPaused(paused_ || suspended_ || held_);
}

void AudioSystem::setHeld(bool held) {
    held_ = held;
    backend_->setPaused(paused_ || suspended_ || held_);
}

void AudioSystem::endFrame() {
    backend_->update();
}

} // namespace wm
