#pragma once
// What an ad network says when it has no ad or cannot show one.

#include <string>

namespace wm {

struct AdError {
    std::string Code;    // the network's error name ("NO_FILL")
    std::string Message; // its text ("No fill")
};

} // namespace wm
