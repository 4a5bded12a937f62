#pragma once

namespace sound_synth {

struct AdsrSettings {
    double attack = 0.005; // seconds
    double decay = 0.1;    // seconds to fall (most of the way) to the sustain level
    double sustain = 1.0;  // level 0..1 while the note is held
    double release = 0.05; // seconds from the end of the note to silence
};

// ADSR amplitude over time. Attack and release have a floor of a few milliseconds so that no
// recipe can click. The attack rises on a quarter sine and the release falls on a quarter cosine:
// an ending tail laid over a fresh start (a loop seam) then keeps its loudness.
class Envelope {
public:
    static constexpr double kMinAttack = 0.002;  // seconds
    static constexpr double kMinRelease = 0.005; // seconds

    Envelope(const AdsrSettings& settings, double holdSeconds);

    double at(double seconds) const;
    double length() const { return hold_ + settings_.release; } // seconds until silence

private:
    double heldLevel(double seconds) const;

    AdsrSettings settings_;
    double hold_;
};

} // namespace sound_synth
