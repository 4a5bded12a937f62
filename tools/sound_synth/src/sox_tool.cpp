/*
 * Runs sox on one file and turns a non-zero exit into a SynthError that carries the end of its
 * log. The log lives in the work directory, which must exist before convert() is called.
 */
#include "sox_tool.h"

#include "shell_command.h"
#include "synth_error.h"

namespace sound_synth {

SoxTool::SoxTool(std::string program, std::filesystem::path workDir)
    : program_(std::move(program)), workDir_(std::move(workDir)) {}

void SoxTool::convert(const std::filesystem::path& input, const std::filesystem::path& output,
                      const std::vector<std::string>& effects) const {
    std::vector<std::string> arguments{program_, "--no-show-progress", input.string(),
                                       output.string()};
    // sox expects effects after the output file, in the order they apply.
    arguments.insert(arguments.end(), effects.begin(), effects.end());
    const std::filesystem::path log = workDir_ / (output.filename().string() + ".sox.log");
    const int status = ShellCommand::run(arguments, log);
    if (status != 0) {
        throw SynthError(output.string() + ": sox failed (exit " + std::to_string(status) + ")" +
                         ShellCommand::tail(log));
    }
    std::error_code ignored;
    // The error code form does not throw, so a log that cannot be deleted does not fail a finished
    // conversion.
    std::filesystem::remove(log, ignored);
}

} // namespace sound_synth
