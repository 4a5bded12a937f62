#pragma once

#include "audio_buffer.h"

#include <cstddef>

namespace sound_synth {

// The last steps every sound goes through: a gentle overall low-pass, edge fades or loop
// wrapping, and peak normalisation.
class Mastering {
public:
    static constexpr double kFadeIn = 0.003;  // seconds
    static constexpr double kFadeOut = 0.012; // seconds

    static double peak(const AudioBuffer& buffer);
    static double peakDb(const AudioBuffer& buffer);
    // Throws SynthError on a silent buffer: a recipe that renders nothing is a broken recipe.
    static void normalise(AudioBuffer& buffer, double peakDb);
    static void fadeEdges(AudioBuffer& buffer, double fadeInSeconds, double fadeOutSeconds);
    // Folds everything past loopFrames back onto the start, so tails ring on over the seam,
    // then cuts the buffer to exactly loopFrames.
    static void wrapLoop(AudioBuffer& buffer, std::size_t loopFrames);
    static void lowPass(AudioBuffer& buffer, double hertz);
    // Cuts the tail once it stays below thresholdDb under the peak (reverb and releases fade
    // far below hearing long before they end).
    static void trimTail(AudioBuffer& buffer, double thresholdDb);
};

} // namespace sound_synth
