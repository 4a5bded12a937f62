/*
 * Runs one command of the tool and turns its outcome into an exit status. The first positional
 * argument picks the path: effects and music are parsed, rendered, written and optionally
 * reported, while voices go as a table to a batch with three external tools. Errors travel up as
 * exceptions to a single place that logs them and gives status 1; wrong usage gives 2.
 */
#include "synth_app.h"

#include "log.h"
#include "mastering.h"
#include "music_renderer.h"
#include "opus_tool.h"
#include "recipe_parser.h"
#include "recipe_renderer.h"
#include "score_parser.h"
#include "sox_tool.h"
#include "synth_error.h"
#include "voice_batch.h"
#include "wav_file.h"

#include <cstdio>
#include <iostream>

namespace sound_synth {

// Returns the status as well as printing, so a caller can end with it in one statement; 2 keeps a
// mistyped command apart from a failed render, which gives 1.
int SynthApp::usage() {
    Log::error(
        "usage:\n"
        "  sound_synth sfx    <recipe.json> <out.ogg|out.wav> [--opusenc PATH] [--work-dir DIR] "
        "[--report]\n"
        "  sound_synth music  <score.json>  <out.ogg|out.wav> [--opusenc PATH] [--work-dir DIR] "
        "[--report]\n"
        "  sound_synth voices <lines.tsv> <language> <out-dir> --voice V [--pitch N] [--speed N]\n"
        "                     [--espeak PATH] [--sox PATH] [--opusenc PATH] [--work-dir DIR]");
    return 2;
}

// Falls back to a folder under the system's temporary directory. Creating a directory that already
// exists is no error, so this can be called on each run.
std::filesystem::path SynthApp::workDir(const CommandLine& command) {
    const std::filesystem::path dir = command.option(
        "work-dir", (std::filesystem::temp_directory_path() / "sound_synth").string());
    std::filesystem::create_directories(dir);
    return dir;
}

// The extension decides the format: exactly ".wav" is written directly, and anything else goes
// through a temporary WAV to opusenc. The music flag only selects the encoder preset.
void SynthApp::writeAudio(const AudioBuffer& audio, const std::filesystem::path& output,
                          const CommandLine& command, bool music) {
    // A bare name such as bell.ogg has an empty parent path, so there is no directory to create.
    if (output.has_parent_path()) {
        std::filesystem::create_directories(output.parent_path());
    }
    if (output.extension() == ".wav") {
        WavFile::write(audio, output);
        return;
    }
    const std::filesystem::path dir = workDir(command);
    // Only the stem is kept, so a/bell.ogg and b/bell.ogg both use bell.render.wav; runs at the
    // same time with equal stems need separate work directories.
    const std::filesystem::path wav = dir / (output.stem().string() + ".render.wav");
    WavFile::write(audio, wav);
    const OpusTool opus(command.option("opusenc", "opusenc"), dir);
    if (music)
        opus.encodeMusic(wav, output);
    else
        opus.encodeEffect(wav, output);
    // Not reached when the encoder throws, so the rendered WAV then stays in the work directory.
    std::filesystem::remove(wav);
}

void SynthApp::report(const std::string& name, const AudioBuffer& audio,
                      const CommandLine& command) {
    if (command.flag("report")) {
        std::printf("%-14s %6.2f s  peak %6.2f dBFS  %d ch\n", name.c_str(), audio.seconds(),
                    Mastering::peakDb(audio), audio.channels);
    }
}

int SynthApp::renderEffect(const CommandLine& command) {
    // The verb counts as a positional argument, so three means verb, recipe and output.
    if (command.positional().size() != 3) return usage();
    const Recipe recipe = RecipeParser::parseFile(command.positional()[1]);
    AudioBuffer audio;
    // Only rendering is wrapped, because the renderer gets no path and its errors need one put in
    // front; parsing was handed the path itself.
    try {
        audio = RecipeRenderer().render(recipe);
    } catch (const SynthError& error) {
        throw SynthError(command.positional()[1] + ": " + error.what());
    }
    writeAudio(audio, command.positional()[2], command, false);
    report(recipe.name, audio, command);
    return 0;
}

int SynthApp::renderMusic(const CommandLine& command) {
    if (command.positional().size() != 3) return usage();
    const Score score = ScoreParser::parseFile(command.positional()[1]);
    AudioBuffer audio;
    try {
        audio = MusicRenderer().render(score);
    } catch (const SynthError& error) {
        throw SynthError(command.positional()[1] + ": " + error.what());
    }
    writeAudio(audio, command.positional()[2], command, true);
    report(score.name, audio, command);
    return 0;
}

int SynthApp::speakVoices(const CommandLine& command) {
    // The voice is written as an option but is required: a missing or empty one ends in the usage
    // text.
    if (command.positional().size() != 4 || command.option("voice", "").empty()) return usage();
    const std::string tablePath = command.positional()[1];
    const VoiceTable table = VoiceTable::load(tablePath);
    const SpeechSettings speech{command.option("voice", ""), command.intOption("pitch", 65),
                                command.intOption("speed", 145)};
    // Each language gets its own subfolder, which keeps the working files of two languages apart
    // even when their lines share names.
    const std::filesystem::path dir = workDir(command) / command.positional()[2];
    const EspeakTool espeak(command.option("espeak", "espeak-ng"), dir);
    const SoxTool sox(command.option("sox", "sox"), dir);
    const OpusTool opus(command.option("opusenc", "opusenc"), dir);
    try {
        VoiceBatch(espeak, sox, opus, dir)
            .run(table, command.positional()[2], speech, command.positional()[3]);
    } catch (const SynthError& error) {
        throw SynthError(tablePath + ": " + error.what());
    }
    return 0;
}

int SynthApp::run(const std::vector<std::string>& arguments) {
    try {
        // Built inside the try, so an exception thrown while reading the arguments is logged like
        // the others.
        const CommandLine command(arguments);
        // With no positional arguments the verb is empty, matches none of the commands and falls
        // through to the usage text.
        const std::string verb = command.positional().empty() ? "" : command.positional()[0];
        if (verb == "sfx") return renderEffect(command);
        if (verb == "music") return renderMusic(command);
        if (verb == "voices") return speakVoices(command);
        return usage();
    } catch (const SynthError& error) {
        // These messages are meant for the user and are printed as they stand; other exceptions,
        // such as a filesystem error, get a prefix below.
        Log::error(error.what());
    } catch (const std::exception& error) {
        Log::error(std::string("unexpected failure: ") + error.what());
    }
    return 1;
}

} // namespace sound_synth
