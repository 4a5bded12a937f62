#pragma once

#include "audio_buffer.h"
#include "score.h"

#include <vector>

namespace sound_synth {

// Plays a score into a seamless loop: notes and reverb that ring past the end are folded back
// onto the start, so the last sample runs straight into the first.
class MusicRenderer {
public:
    static constexpr int kSampleRate = 44100; // Hz

    AudioBuffer render(const Score& score) const;

private:
    static double tailSeconds(const Score& score);
    static Layer layerForNote(const Layer& layer, const Track& track, const Note& note,
                              double secondsPerBeat);
    void renderTrack(const Score& score, const Track& track, AudioBuffer& mix) const;
    static void addPanned(const std::vector<float>& mono, double pan, AudioBuffer& mix);
    static void applyReverb(const ReverbSettings& settings, AudioBuffer& mix);
};

} // namespace sound_synth
