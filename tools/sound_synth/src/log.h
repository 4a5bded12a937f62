#pragma once

#include <string>

namespace sound_synth {

// Every line goes to stderr with the tool's name, so it stands out in a build log.
class Log {
public:
    static void error(const std::string& message);
    static void warning(const std::string& message);
    static void info(const std::string& message);
};

} // namespace sound_synth
