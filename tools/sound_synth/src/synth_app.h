#pragma once

#include "audio_buffer.h"
#include "command_line.h"

#include <filesystem>
#include <string>
#include <vector>

namespace sound_synth {

// The command-line tool:
//   sound_synth sfx    <recipe.json> <out.ogg|out.wav> [--opusenc PATH] [--work-dir DIR] [--report]
//   sound_synth music  <score.json>  <out.ogg|out.wav> [--opusenc PATH] [--work-dir DIR] [--report]
//   sound_synth voices <lines.tsv> <language> <out-dir> --voice V [--pitch N] [--speed N]
//                      [--espeak PATH] [--sox PATH] [--opusenc PATH] [--work-dir DIR]
// Returns 0 on success, 1 on bad data or a failed tool (after logging why), 2 on bad usage.
class SynthApp {
public:
    int run(const std::vector<std::string>& arguments);

private:
    int renderEffect(const CommandLine& command);
    int renderMusic(const CommandLine& command);
    int speakVoices(const CommandLine& command);
    // A .wav output is written as is; anything else is encoded as Ogg Opus, as music or as an
    // effect.
    static void writeAudio(const AudioBuffer& audio, const std::filesystem::path& output,
                           const CommandLine& command, bool music);
    static void report(const std::string& name, const AudioBuffer& audio,
                       const CommandLine& command);
    static std::filesystem::path workDir(const CommandLine& command);
    static int usage();
};

} // namespace sound_synth
