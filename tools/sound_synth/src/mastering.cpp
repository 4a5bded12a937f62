/*
 * Measures and reshapes a whole AudioBuffer in place, with no state kept between calls. Samples
 * are interleaved by channel, so fading, folding and trimming work in whole frames. Levels in
 * decibels become plain factors through 10^(dB/20). Filtering, fading and folding can change the
 * peak, so normalise has to come after them.
 */
#include "mastering.h"

#include "svf_filter.h"
#include "synth_error.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace sound_synth {

double Mastering::peak(const AudioBuffer& buffer) {
    double result = 0.0;
    for (float sample : buffer.samples) {
        result = std::max(result, static_cast<double>(std::fabs(sample)));
    }
    return result;
}

double Mastering::peakDb(const AudioBuffer& buffer) {
    const double value = peak(buffer);
    // Zero has no finite logarithm, so silence reports -200 dB instead of minus infinity.
    return value > 0.0 ? 20.0 * std::log10(value) : -200.0;
}

void Mastering::normalise(AudioBuffer& buffer, double peakDb) {
    const double current = peak(buffer);
    if (current < 1e-6) {
        throw SynthError("renders silence (check gains, lengths and filter cut-offs)");
    }
    // With a target of -6 dB and a peak of 0.25 the factor is 0.501 / 0.25, about 2.
    const double gain = std::pow(10.0, peakDb / 20.0) / current;
    for (float& sample : buffer.samples) {
        sample = static_cast<float>(sample * gain);
    }
}

void Mastering::fadeEdges(AudioBuffer& buffer, double fadeInSeconds, double fadeOutSeconds) {
    const std::size_t frames = buffer.frames();
    const auto fadeIn =
        std::min(frames, static_cast<std::size_t>(fadeInSeconds * buffer.sampleRate));
    const auto fadeOut =
        std::min(frames, static_cast<std::size_t>(fadeOutSeconds * buffer.sampleRate));
    const auto channels = static_cast<std::size_t>(buffer.channels);
    for (std::size_t i = 0; i < frames; ++i) {
        double gain = 1.0;
        if (i < fadeIn) gain = std::min(gain, static_cast<double>(i) / fadeIn);
        // The last frame gets gain 0 and the first faded one (fadeOut - 1) / fadeOut. With a fade
        // of zero frames the test fails, so there is no division by zero. Where both fades
        // overlap, the smaller gain wins.
        if (i + fadeOut >= frames)
            gain = std::min(gain, static_cast<double>(frames - 1 - i) / fadeOut);
        for (std::size_t c = 0; c < channels; ++c) {
            buffer.samples[i * channels + c] *= static_cast<float>(gain);
        }
    }
}

void Mastering::wrapLoop(AudioBuffer& buffer, std::size_t loopFrames) {
    const auto channels = static_cast<std::size_t>(buffer.channels);
    const std::size_t loopSamples = loopFrames * channels;
    // A zero length would make the modulo below divide by zero, so the buffer is left as it is.
    if (loopSamples == 0) {
        return;
    }
    std::vector<float> loop(loopSamples, 0.0f);
    for (std::size_t i = 0; i < buffer.samples.size(); ++i) {
        loop[i % loopSamples] += buffer.samples[i];
    }
    buffer.samples = std::move(loop);
}

void Mastering::trimTail(AudioBuffer& buffer, double thresholdDb) {
    // The threshold is relative to the peak, so a silent buffer has threshold 0 and is cut to
    // nothing.
    const double threshold = peak(buffer) * std::pow(10.0, thresholdDb / 20.0);
    std::size_t keep = buffer.samples.size();
    while (keep > 0 && std::fabs(buffer.samples[keep - 1]) <= threshold) {
        --keep;
    }
    const auto channels = static_cast<std::size_t>(buffer.channels);
    // Rounds up to a whole frame: 5 samples kept in stereo become 6.
    buffer.samples.resize((keep + channels - 1) / channels * channels);
}

void Mastering::lowPass(AudioBuffer& buffer, double hertz) {
    if (hertz <= 0.0) {
        return;
    }
    const auto channels = static_cast<std::size_t>(buffer.channels);
    // One filter per channel, because interleaved channels must not share a filter's history.
    std::vector<SvfFilter> filters(channels,
                                   SvfFilter(SvfFilter::Mode::LowPass, buffer.sampleRate));
    for (SvfFilter& filter : filters) {
        filter.setCutoff(hertz, 0.707);
    }
    for (std::size_t i = 0; i < buffer.samples.size(); ++i) {
        buffer.samples[i] = static_cast<float>(filters[i % channels].process(buffer.samples[i]));
    }
}

} // namespace sound_synth
