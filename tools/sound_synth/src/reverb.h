#pragma once

#include <cstddef>
#include <vector>

namespace sound_synth {

struct ReverbSettings {
    double mix = 0.0;     // 0 = dry only; wet level added to the dry signal
    double decay = 0.8;   // seconds for the tail to fall by 60 dB
    double size = 0.5;    // 0..1, small room to hall
    double damping = 0.4; // 0..1, how fast the highs die in the tail
};

// A small Schroeder reverb (four damped combs into two all-passes): enough for a soft room
// tail; a different spread per channel decorrelates left from right.
class Reverb {
public:
    Reverb(const ReverbSettings& settings, double sampleRate, int spread = 0);

    double process(double input);

private:
    struct Comb {
        std::vector<double> line;
        std::size_t index = 0;
        double feedback = 0.0;
        double filtered = 0.0;
    };
    struct Allpass {
        std::vector<double> line;
        std::size_t index = 0;
    };
    double processComb(Comb& comb, double input) const;
    static double processAllpass(Allpass& allpass, double input);

    ReverbSettings settings_;
    std::vector<Comb> combs_;
    std::vector<Allpass> allpasses_;
};

} // namespace sound_synth
