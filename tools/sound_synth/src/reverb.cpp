/*
 * Adds a decaying echo tail to a signal one sample at a time. The constructor sizes and zeroes the
 * delay lines; after that process() feeds the parallel combs, averages them and runs the result
 * through the all-passes in series. The lines hold state between calls, so each channel or
 * separate sound needs its own object.
 */
#include "reverb.h"

#include <algorithm>
#include <cmath>

namespace sound_synth {
namespace {

// Delay lengths in samples at 44.1 kHz, mutually prime so the echoes do not pile up.
constexpr int kCombLengths[] = {1116, 1188, 1277, 1356};
constexpr int kAllpassLengths[] = {556, 441};
constexpr double kAllpassFeedback = 0.5;

} // namespace

Reverb::Reverb(const ReverbSettings& settings, double sampleRate, int spread)
    : settings_(settings) {
    // Keeps the divisor in the feedback formula above zero.
    settings_.decay = std::max(settings_.decay, 0.05);
    settings_.damping = std::clamp(settings_.damping, 0.0, 0.95);
    // Size 0 gives 0.4 and size 1 gives 1.2; the rate ratio keeps delay times equal at other
    // sample rates.
    const double scale = (0.4 + 0.8 * std::clamp(settings_.size, 0.0, 1.0)) * sampleRate / 44100.0;
    for (int length : kCombLengths) {
        Comb comb;
        // At least one sample, because the index wraps modulo the line's size.
        const auto samples = static_cast<std::size_t>(std::max(1.0, (length + spread) * scale));
        comb.line.assign(samples, 0.0);
        // One trip round the line loses its share of 60 dB: 892 samples at 44100 Hz with a 0.8 s
        // decay give about 0.84.
        comb.feedback =
            std::pow(10.0, -3.0 * static_cast<double>(samples) / (sampleRate * settings_.decay));
        combs_.push_back(std::move(comb));
    }
    for (int length : kAllpassLengths) {
        Allpass allpass;
        allpass.line.assign(static_cast<std::size_t>(std::max(1.0, (length + spread) * scale)),
                            0.0);
        allpasses_.push_back(std::move(allpass));
    }
}

double Reverb::processComb(Comb& comb, double input) const {
    // Read before the slot is overwritten: it holds what was stored one full line ago.
    const double delayed = comb.line[comb.index];
    comb.filtered = delayed * (1.0 - settings_.damping) + comb.filtered * settings_.damping;
    comb.line[comb.index] = input + comb.filtered * comb.feedback;
    comb.index = (comb.index + 1) % comb.line.size();
    return delayed;
}

double Reverb::processAllpass(Allpass& allpass, double input) {
    const double delayed = allpass.line[allpass.index];
    const double output = delayed - input;
    allpass.line[allpass.index] = input + delayed * kAllpassFeedback;
    allpass.index = (allpass.index + 1) % allpass.line.size();
    return output;
}

double Reverb::process(double input) {
    if (settings_.mix <= 0.0) {
        return input;
    }
    double wet = 0.0;
    for (Comb& comb : combs_) {
        wet += processComb(comb, input);
    }
    // Averages the four combs.
    wet *= 0.25;
    for (Allpass& allpass : allpasses_) {
        wet = processAllpass(allpass, wet);
    }
    return input + settings_.mix * wet;
}

} // namespace sound_synth
