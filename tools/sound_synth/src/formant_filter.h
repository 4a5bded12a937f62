#pragma once

#include "svf_filter.h"

#include <string>
#include <vector>

namespace sound_synth {

// Three band-passes at the formants of a sequence of vowels, glided across the sound: a buzzy
// source through "e-a-u" says a cartoon "meow". Letters: a e i o u, and m for a hummed, closed
// mouth.
class FormantFilter {
public:
    FormantFilter(const std::string& vowels, double q, double sampleRate);

    static bool isKnownVowel(char letter);

    // position runs from 0 at the start of the note to 1 at its end.
    double process(double input, double position);

private:
    struct Formants {
        double frequency[3];
        double gain[3];
    };
    static Formants formantsOf(char letter);
    Formants formantsAt(double position) const;

    std::vector<Formants> sequence_;
    double q_;
    std::vector<SvfFilter> bands_;
};

} // namespace sound_synth
