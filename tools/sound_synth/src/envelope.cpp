/*
 * Computes a note's loudness at a time in seconds, without state between calls, so times may be
 * asked in any order. The constructor first bounds the settings, which keeps the divisions by
 * attack, decay and release away from zero.
 */
#include "envelope.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sound_synth {
namespace {

constexpr double kHalfPi = std::numbers::pi / 2.0;
constexpr double kDecaySharpness = 4.6; // e^-4.6 is 1 %: the decay time is "nearly there"

} // namespace

Envelope::Envelope(const AdsrSettings& settings, double holdSeconds)
    : settings_(settings), hold_(std::max(0.0, holdSeconds)) {
    settings_.attack = std::max(settings_.attack, kMinAttack);
    settings_.release = std::max(settings_.release, kMinRelease);
    settings_.decay = std::max(settings_.decay, 0.001);
    settings_.sustain = std::clamp(settings_.sustain, 0.0, 1.0);
}

double Envelope::heldLevel(double seconds) const {
    if (seconds < settings_.attack) {
        return std::sin(kHalfPi * seconds / settings_.attack);
    }
    const double fall = std::exp(-kDecaySharpness * (seconds - settings_.attack) / settings_.decay);
    return settings_.sustain + (1.0 - settings_.sustain) * fall;
}

double Envelope::at(double seconds) const {
    if (seconds < 0.0 || seconds >= length()) {
        return 0.0;
    }
    if (seconds < hold_) {
        return heldLevel(seconds);
    }
    const double released = (seconds - hold_) / settings_.release;
    // The fall starts from the level reached when the hold ends: with a 10 ms attack and a 5 ms
    // hold that is 0.707, not 1, so there's no jump.
    return heldLevel(hold_) * std::cos(kHalfPi * released);
}

} // namespace sound_synth
