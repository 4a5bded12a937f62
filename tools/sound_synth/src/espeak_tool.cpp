/*
 * Builds an espeak-ng command line, runs it through ShellCommand with a log file in the work
 * directory, and turns a nonzero status into a SynthError that carries the end of that log. The
 * object keeps only the program and the directory, so each call stands alone.
 */
#include "espeak_tool.h"

#include "shell_command.h"
#include "synth_error.h"

#include <vector>

namespace sound_synth {

EspeakTool::EspeakTool(std::string program, std::filesystem::path workDir)
    : program_(std::move(program)), workDir_(std::move(workDir)) {}

void EspeakTool::speak(const std::filesystem::path& textFile, const SpeechSettings& settings,
                       const std::filesystem::path& wav) const {
    // Text from a file, never the command line: lines carry quotes, and -b 1 says it is UTF-8.
    const std::vector<std::string> arguments{program_,
                                             "-b",
                                             "1",
                                             "-v",
                                             settings.voice,
                                             "-p",
                                             std::to_string(settings.pitch),
                                             "-s",
                                             std::to_string(settings.speed),
                                             "-f",
                                             textFile.string(),
                                             "-w",
                                             wav.string()};
    // Named after the WAV file, so outputs with different file names get separate logs in the
    // shared work directory.
    const std::filesystem::path log = workDir_ / (wav.filename().string() + ".espeak.log");
    const int status = ShellCommand::run(arguments, log);
    if (status != 0) {
        // The log is read before anything removes it, and it stays on disk after a failure.
        throw SynthError("espeak-ng failed (exit " + std::to_string(status) + ")" +
                         ShellCommand::tail(log));
    }
    // With an error code, remove doesn't throw, so a leftover log can't fail speech that
    // succeeded.
    std::error_code ignored;
    std::filesystem::remove(log, ignored);
}

} // namespace sound_synth
