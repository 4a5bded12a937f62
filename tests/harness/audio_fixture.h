#pragma once
// The harness with the sounds of tests/audio/clips: tones of exact lengths (beep_500ms, hum_5s,
// ...), a voice line "hello" in English and Polish, two music tracks and a broken file. Every
// play lands in recorder().

#include "harness/scene_fixture.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/recording_audio_backend.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace wm::test {

class AudioFixture : public SceneFixture {
protected:
    AudioFixture() {
        if (auto* audio = AudioSystem::current()) audio->clips().setRoot(clipsDir());
    }

    static std::filesystem::path clipsDir() {
        return std::filesystem::path(MEADOW_TEST_FIXTURES).parent_path() / "audio" / "clips";
    }

    AudioSystem& audio() { return *AudioSystem::current(); }
    RecordingAudioBackend& recorder() {
        auto* r = audio().recording();
        if (!r) {
            ADD_FAILURE() << "tests record their sounds; see harness/recording_audio_output.cpp";
            std::abort();
        }
        return *r;
    }
    static AudioClipRef clip(const std::string& path) { return AudioClip::load(path); }
};

} // namespace wm::test
