#pragma once
// How a colour is named in the painting corner's tables and log lines: the key is eight
// upper-case hex digits, RGBA, each channel rounded to 0..255 ("FF8000FF"); the text form reads
// "RGBA(1.000, 0.500, 0.000, 1.000)".

#include "platform/core/math.h"

#include <string>

namespace wm {

class ColorKey {
public:
    static std::string Of(Color color);
    static std::string Text(Color color);
};

} // namespace wm
