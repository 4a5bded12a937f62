#pragma once

#include "envelope.h"
#include "formant_filter.h"
#include "layer.h"
#include "oscillator.h"
#include "svf_filter.h"

#include <memory>

namespace sound_synth {

// One sounding copy of a layer: the oscillators, filters and envelope of a single note, stepped
// sample by sample. pitchFactor and gainFactor come from repeats and scatter.
class LayerVoice {
public:
    LayerVoice(const Layer& layer, double sampleRate, double pitchFactor, double gainFactor,
               std::uint32_t seed);

    double next();
    bool finished() const { return time_ >= envelope_.length(); }

private:
    double frequencyAt(double seconds) const;
    double shapeTone(double raw, double seconds);
    double levelAt(double seconds) const;

    const Layer& layer_;
    double sampleRate_;
    double pitchFactor_;
    double gainFactor_;
    Envelope envelope_;
    Oscillator carrier_;
    Oscillator modulator_;
    std::unique_ptr<FormantFilter> formants_;
    std::unique_ptr<SvfFilter> filter_;
    double time_ = 0.0; // seconds since the note began
};

} // namespace sound_synth
