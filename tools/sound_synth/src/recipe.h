#pragma once

#include "layer.h"
#include "reverb.h"

#include <string>
#include <vector>

namespace sound_synth {

// A sound effect: layers mixed, softened and normalised.
struct Recipe {
    std::string name;
    double peakDb = -6.0;     // dBFS the finished sound peaks at
    double loopLength = 0.0;  // seconds; > 0 makes a seamless loop of exactly this length
    double lowPass = 10000.0; // Hz, a last gentle filter over the whole mix
    ReverbSettings reverb;
    std::vector<Layer> layers;
};

} // namespace sound_synth
