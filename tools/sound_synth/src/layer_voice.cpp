/*
 * Produces one note sample by sample. next() works out the frequency, runs the carrier with
 * optional phase modulation, passes the result through the formants and the filter if the layer
 * has them, and scales it by the level. Oscillators, filters and the clock carry over from call to
 * call, so one voice serves one note, from start to end.
 */
#include "layer_voice.h"

#include <cmath>
#include <numbers>

namespace sound_synth {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kVibratoFadeIn =
    0.12; // seconds: a vibrato that starts at full depth sounds seasick

} // namespace

LayerVoice::LayerVoice(const Layer& layer, double sampleRate, double pitchFactor, double gainFactor,
                       std::uint32_t seed)
    : layer_(layer), sampleRate_(sampleRate), pitchFactor_(pitchFactor), gainFactor_(gainFactor),
      envelope_(layer.envelope, layer.length), carrier_(layer.wave, sampleRate, seed),
      modulator_(Waveform::Sine, sampleRate) {
    if (!layer.vowels.empty()) {
        formants_ = std::make_unique<FormantFilter>(layer.vowels, layer.formantQ, sampleRate);
    }
    // An absent stage stays a null pointer, which shapeTone takes as a sign to skip it.
    if (layer.filter.type != FilterSettings::Type::None) {
        const auto mode = layer.filter.type == FilterSettings::Type::LowPass
                              ? SvfFilter::Mode::LowPass
                              : SvfFilter::Mode::BandPass;
        filter_ = std::make_unique<SvfFilter>(mode, sampleRate);
    }
}

double LayerVoice::frequencyAt(double seconds) const {
    double frequency = layer_.pitch.at(seconds) * pitchFactor_;
    const Vibrato& vibrato = layer_.vibrato;
    if (vibrato.rate > 0.0 && vibrato.depth > 0.0 && seconds > vibrato.delay) {
        // Counting from the end of the delay starts the sine at zero, so the pitch doesn't jump
        // when vibrato sets in.
        const double since = seconds - vibrato.delay;
        const double fade = std::min(1.0, since / kVibratoFadeIn);
        const double cents = vibrato.depth * fade * std::sin(kTwoPi * vibrato.rate * since);
        // 1200 cents make an octave: a 50 cent swing at its peak lifts 440 Hz to about 453 Hz.
        frequency *= std::pow(2.0, cents / 1200.0);
    }
    return frequency;
}

double LayerVoice::shapeTone(double raw, double seconds) {
    double value = raw;
    if (formants_) {
        // Passes 1 during the release, where the formant filter clamps it and so holds the last
        // vowel.
        const double held = layer_.length > 0.0 ? seconds / layer_.length : 1.0;
        value = formants_->process(value, held);
    }
    if (filter_) {
        // Set for every sample, before filtering, because the cutoff may move over time.
        filter_->setCutoff(layer_.filter.cutoff.at(seconds), layer_.filter.q);
        value = filter_->process(value);
    }
    return value;
}

double LayerVoice::levelAt(double seconds) const {
    double level = envelope_.at(seconds) * layer_.gain * gainFactor_;
    if (layer_.tremolo.rate > 0.0) {
        // Runs from 0 at the note's start to 1 half a cycle later; a depth of 0.4 then leaves 0.6
        // of the level.
        const double dip = 0.5 - 0.5 * std::cos(kTwoPi * layer_.tremolo.rate * seconds);
        level *= 1.0 - layer_.tremolo.depth * dip;
    }
    return level;
}

double LayerVoice::next() {
    const double seconds = time_;
    // Advanced after the time is read, so the first sample is taken at exactly 0.
    time_ += 1.0 / sampleRate_;
    const double frequency = frequencyAt(seconds);
    double phaseModulation = 0.0;
    // The modulator follows the carrier's current frequency, vibrato included, so their ratio and
    // with it the timbre hold as the pitch moves.
    if (layer_.fm.ratio > 0.0) {
        phaseModulation =
            layer_.fm.index.at(seconds) * modulator_.next(frequency * layer_.fm.ratio);
    }
    const double raw = carrier_.next(frequency, phaseModulation);
    return shapeTone(raw, seconds) * levelAt(seconds);
}

} // namespace sound_synth
