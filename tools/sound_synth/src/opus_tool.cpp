/*
 * Encodes a WAV by running opusenc with one of three presets, then strips the comments from the
 * file it wrote. The public methods differ only in bitrate, signal hint and frame length; the
 * shared path builds the arguments, runs the program, checks its status and rewrites the output in
 * place.
 */
#include "opus_tool.h"

#include "opus_tags.h"
#include "shell_command.h"
#include "synth_error.h"

#include <fstream>
#include <sstream>

namespace sound_synth {

OpusTool::OpusTool(std::string program, std::filesystem::path workDir)
    : program_(std::move(program)), workDir_(std::move(workDir)) {}

void OpusTool::encodeSpeech(const std::filesystem::path& wav,
                            const std::filesystem::path& output) const {
    encode(kSpeechKbps, "--speech", kSpeechFrameMs, wav, output);
}

void OpusTool::encodeEffect(const std::filesystem::path& wav,
                            const std::filesystem::path& output) const {
    encode(kEffectKbps, nullptr, 0, wav, output); // opusenc tells tones from noise itself
}

void OpusTool::encodeMusic(const std::filesystem::path& wav,
                           const std::filesystem::path& output) const {
    encode(kMusicKbps, "--music", 0, wav, output);
}

void OpusTool::encode(int kbps, const char* signal, int frameMs, const std::filesystem::path& wav,
                      const std::filesystem::path& output) const {
    // No room kept for tags to be added later: opusenc's default 512 bytes were a fifth of a
    // voice line.
    std::vector<std::string> arguments{program_,    "--quiet", "--bitrate", std::to_string(kbps),
                                       "--padding", "0"};
    // A null signal or a zero frame length adds no option at all, which leaves that choice to
    // opusenc.
    if (signal) arguments.push_back(signal);
    if (frameMs) {
        arguments.push_back("--framesize");
        arguments.push_back(std::to_string(frameMs));
    }
    arguments.push_back(wav.string());
    arguments.push_back(output.string());
    // Named after the output file, so encodes with different file names can share a work directory
    // without mixing logs.
    const std::filesystem::path log = workDir_ / (output.filename().string() + ".opusenc.log");
    const int status = ShellCommand::run(arguments, log);
    if (status != 0) {
        // Throwing here skips the removal below, so the full log stays on disk while the message
        // quotes only its end.
        throw SynthError(output.string() + ": opusenc failed (exit " + std::to_string(status) +
                         ")" + ShellCommand::tail(log));
    }
    // The error code overload doesn't throw: a log that can't be deleted must not fail a finished
    // encode.
    std::error_code ignored;
    std::filesystem::remove(log, ignored);
    dropComments(output);
}

void OpusTool::dropComments(const std::filesystem::path& file) {
    std::string bytes;
    {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        bytes = text.str();
    }
    const std::string cut = OpusTags::withoutComments(bytes);
    if (cut.size() == bytes.size()) return;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << cut;
    if (!out) throw SynthError(file.string() + ": cannot write it");
}

} // namespace sound_synth
