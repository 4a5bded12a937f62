#pragma once

#include <stdexcept>

namespace sound_synth {

// Bad input data (a recipe, score or line table) or a failed external tool. The message names
// what is wrong in words an asset author can act on.
class SynthError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace sound_synth
