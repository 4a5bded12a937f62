#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace sound_synth {

// Runs an external program (espeak-ng, sox) through the shell with every argument quoted, so
// paths with spaces or quotes stay one argument.
class ShellCommand {
public:
    static std::string quote(const std::string& argument);
    static std::string commandLine(const std::vector<std::string>& arguments);

    // Sends the program's output to outputLog and returns its exit status (127: not started).
    static int run(const std::vector<std::string>& arguments,
                   const std::filesystem::path& outputLog);
    // The last lines of a log, to quote in an error message.
    static std::string tail(const std::filesystem::path& log, std::size_t maxLines = 6);
};

} // namespace sound_synth
