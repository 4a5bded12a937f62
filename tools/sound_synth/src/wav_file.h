#pragma once

#include "audio_buffer.h"

#include <filesystem>

namespace sound_synth {

// 16-bit PCM WAV, the format every later tool takes.
class WavFile {
public:
    // Throws SynthError when the file cannot be written.
    static void write(const AudioBuffer& buffer, const std::filesystem::path& path);
    // Reads 16-bit PCM back; throws SynthError on anything else.
    static AudioBuffer read(const std::filesystem::path& path);
};

} // namespace sound_synth
