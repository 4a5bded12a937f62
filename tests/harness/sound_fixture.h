#pragma once
// The audio harness for the game's own sound components: the switches as the stored
// preferences give them on a fresh installation (all on, no language chosen), and the music
// player's class-wide volumes forgotten, as at a program start. Restored afterwards.

#include "core/audio/audio_manager2.h"
#include "core/settings/global_settings.h"
#include "harness/audio_fixture.h"

#include <optional>

namespace wm::test {

class SoundFixture : public AudioFixture {
protected:
    SoundFixture()
        : saved_{GlobalSettings::SoundOn, GlobalSettings::MusicOn, GlobalSettings::VoiceoverOn,
                 GlobalSettings::CurrentLanguage} {
        GlobalSettings::SoundOn = true;
        GlobalSettings::MusicOn = true;
        GlobalSettings::VoiceoverOn = true;
        GlobalSettings::CurrentLanguage.reset();
        AudioManager2::ForgetRunState();
    }
    ~SoundFixture() override {
        GlobalSettings::SoundOn = saved_.soundOn;
        GlobalSettings::MusicOn = saved_.musicOn;
        GlobalSettings::VoiceoverOn = saved_.voiceoverOn;
        GlobalSettings::CurrentLanguage = saved_.language;
        AudioManager2::ForgetRunState();
    }

    // Plays of sound effects and voices, music left out.
    std::vector<RecordedPlay> effectPlays() {
        std::vector<RecordedPlay> out;
        for (auto& p : recorder().plays())
            if (p.clip.rfind("Music/", 0) != 0) out.push_back(p);
        return out;
    }

private:
    struct Saved {
        bool soundOn, musicOn, voiceoverOn;
        std::optional<LanguageEnum> language;
    } saved_;
};

} // namespace wm::test
