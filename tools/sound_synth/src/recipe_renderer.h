#pragma once

#include "audio_buffer.h"
#include "recipe.h"

namespace sound_synth {

// Renders a sound-effect recipe to mono audio, ready to write.
class RecipeRenderer {
public:
    static constexpr int kSampleRate = 44100;         // Hz
    static constexpr double kTailThresholdDb = -54.0; // below the peak: the end of a sound's tail

    // Throws SynthError when the recipe renders silence.
    AudioBuffer render(const Recipe& recipe) const;

private:
    static double renderedLength(const Recipe& recipe);
    static void applyReverb(AudioBuffer& buffer, const ReverbSettings& settings);
};

} // namespace sound_synth
