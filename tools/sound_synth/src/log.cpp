/*
 * Writes each message to stderr as one line, with errors and warnings marked as such and plain
 * information left unmarked.
 */
#include "log.h"

#include <iostream>

namespace sound_synth {

void Log::error(const std::string& message) {
    std::cerr << "sound_synth: error: " << message << '\n';
}

void Log::warning(const std::string& message) {
    std::cerr << "sound_synth: warning: " << message << '\n';
}

void Log::info(const std::string& message) {
    std::cerr << "sound_synth: " << message << '\n';
}

} // namespace sound_synth
