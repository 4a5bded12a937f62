#pragma once

#include "curve.h"
#include "envelope.h"
#include "waveform.h"

#include <cstdint>
#include <string>

namespace sound_synth {

struct Vibrato {
    double rate = 0.0;  // Hz
    double depth = 0.0; // cents either side
    double delay = 0.0; // seconds before it fades in
};

struct FrequencyModulation {
    double ratio = 0.0; // modulator frequency / carrier frequency; 0 = off
    Curve index{0.0};   // modulation depth over time (cycles of phase swing)
};

struct FilterSettings {
    enum class Type { None, LowPass, BandPass };
    Type type = Type::None;
    Curve cutoff{2000.0}; // Hz over time
    double q = 0.707;
};

struct Tremolo {
    double rate = 0.0;  // Hz
    double depth = 0.0; // 0..1 of the level taken away at the trough
};

// One note of the layer played several times, each a step higher or quieter (giggles, chomps).
struct Repeat {
    int count = 1;
    double interval = 0.1;   // seconds between starts
    double pitchRatio = 1.0; // pitch of each repeat relative to the one before
    double gainRatio = 1.0;
};

// Many copies of the note at seeded random times, pitches and levels (rain, crackles, bubbles).
struct Scatter {
    int count = 0;                         // 0 = off
    double span = 1.0;                     // seconds over which the starts are spread
    double pitchMin = 1.0, pitchMax = 1.0; // pitch factors
    double gainMin = 1.0, gainMax = 1.0;
    std::uint32_t seed = 1;
};

// One sound source of a recipe: oscillator -> formants -> filter -> envelope, placed in time.
struct Layer {
    Waveform wave = Waveform::Sine;
    double start = 0.0;  // seconds into the sound
    double length = 0.2; // seconds the note is held; the release follows
    double gain = 1.0;
    double pan = 0.0;   // -1 left .. 1 right (music only)
    Curve pitch{440.0}; // Hz (in instruments: ratio to the note's frequency)
    Vibrato vibrato;
    FrequencyModulation fm;
    AdsrSettings envelope;
    FilterSettings filter;
    std::string vowels; // empty = no formant filter
    double formantQ = 6.0;
    Tremolo tremolo;
    Repeat repeat;
    Scatter scatter;
    std::uint32_t seed = 1; // noise seed
};

} // namespace sound_synth
