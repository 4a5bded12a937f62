/*
 * Shapes a sound with three band-passes whose centres glide through a list of vowel formants. The
 * constructor turns letters into that list, and process() finds the formants for a position,
 * retunes the bands and sums their weighted outputs. The bands persist between calls, so samples
 * must be passed in time order.
 */
#include "formant_filter.h"

#include <algorithm>
#include <cmath>

namespace sound_synth {

FormantFilter::FormantFilter(const std::string& vowels, double q, double sampleRate) : q_(q) {
    for (char letter : vowels) {
        if (isKnownVowel(letter)) {
            sequence_.push_back(formantsOf(letter));
        }
    }
    // An empty list would make the size() - 1 in formantsAt wrap round, so at least one vowel is
    // kept.
    if (sequence_.empty()) {
        sequence_.push_back(formantsOf('a'));
    }
    bands_.assign(3, SvfFilter(SvfFilter::Mode::BandPass, sampleRate));
}

// Must list the same letters as formantsOf, whose default would give any other letter the sound of
// m.
bool FormantFilter::isKnownVowel(char letter) {
    return letter == 'a' || letter == 'e' || letter == 'i' || letter == 'o' || letter == 'u' ||
           letter == 'm';
}

FormantFilter::Formants FormantFilter::formantsOf(char letter) {
    // Rounded values for a child-sized voice, a little higher than an adult's.
    switch (letter) {
    case 'a':
        return {{850, 1300, 2800}, {1.0, 0.7, 0.3}};
    case 'e':
        return {{500, 2100, 2900}, {1.0, 0.6, 0.3}};
    case 'i':
        return {{330, 2500, 3300}, {1.0, 0.5, 0.3}};
    case 'o':
        return {{520, 900, 2700}, {1.0, 0.6, 0.2}};
    case 'u':
        return {{360, 800, 2500}, {1.0, 0.4, 0.15}};
    default:
        return {{280, 1100, 2400}, {1.0, 0.15, 0.05}}; // 'm'
    }
}

FormantFilter::Formants FormantFilter::formantsAt(double position) const {
    // For "eau" at position 0.75, x is 1.5: halfway from a to u, with the first band at about 553
    // Hz.
    const double x = std::clamp(position, 0.0, 1.0) * static_cast<double>(sequence_.size() - 1);
    const auto low = static_cast<std::size_t>(std::floor(x));
    // At position 1 low is already the last vowel, so high must stop there too.
    const std::size_t high = std::min(low + 1, sequence_.size() - 1);
    const double u = x - static_cast<double>(low);
    Formants result{};
    for (int i = 0; i < 3; ++i) {
        const double f0 = sequence_[low].frequency[i];
        result.frequency[i] = f0 * std::pow(sequence_[high].frequency[i] / f0, u);
        result.gain[i] =
            sequence_[low].gain[i] + (sequence_[high].gain[i] - sequence_[low].gain[i]) * u;
    }
    return result;
}

double FormantFilter::process(double input, double position) {
    const Formants formants = formantsAt(position);
    double output = 0.0;
    for (int i = 0; i < 3; ++i) {
        bands_[i].setCutoff(formants.frequency[i], q_);
        output += formants.gain[i] * bands_[i].process(input);
    }
    return output;
}

} // namespace sound_synth
