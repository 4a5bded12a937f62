#pragma once

#include <cstddef>
#include <vector>

namespace sound_synth {

// Float samples in [-1, 1], interleaved when there is more than one channel.
struct AudioBuffer {
    int sampleRate = 44100; // Hz
    int channels = 1;
    std::vector<float> samples;

    std::size_t frames() const {
        return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
    }
    double seconds() const {
        return sampleRate > 0 ? static_cast<double>(frames()) / sampleRate : 0.0;
    }
};

} // namespace sound_synth
