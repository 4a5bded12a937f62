/*
 * Reads and writes 16-bit PCM WAV, converting between float samples and little-endian bytes. The
 * small put and get helpers assemble each number byte by byte, so the result does not depend on
 * the byte order of the machine. Writing emits a fixed header followed by the samples, while
 * reading loads the whole file and walks its chunks until it has a format and then the audio.
 */
#include "wav_file.h"

#include "synth_error.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace sound_synth {
namespace {

void putU32(std::ofstream& out, std::uint32_t value) {
    const unsigned char bytes[4] = {
        static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8),
        static_cast<unsigned char>(value >> 16), static_cast<unsigned char>(value >> 24)};
    out.write(reinterpret_cast<const char*>(bytes), 4);
}

void putU16(std::ofstream& out, std::uint16_t value) {
    const unsigned char bytes[2] = {static_cast<unsigned char>(value),
                                    static_cast<unsigned char>(value >> 8)};
    out.write(reinterpret_cast<const char*>(bytes), 2);
}

// The caller must make sure four bytes exist from this offset, as nothing is checked here. The top
// byte is widened before its shift because a value of 128 or more would not fit a signed int.
std::uint32_t getU32(const std::vector<unsigned char>& data, std::size_t at) {
    return data[at] | (data[at + 1] << 8) | (data[at + 2] << 16) |
           (static_cast<std::uint32_t>(data[at + 3]) << 24);
}

std::uint16_t getU16(const std::vector<unsigned char>& data, std::size_t at) {
    return static_cast<std::uint16_t>(data[at] | (data[at + 1] << 8));
}

std::int16_t toPcm(float sample) {
    // Clamping comes before scaling so loud samples flatten instead of wrapping round. For example
    // 0.5 becomes 16384, 1.5 becomes 32767 and -1.0 becomes -32767.
    const double scaled = std::round(std::clamp(static_cast<double>(sample), -1.0, 1.0) * 32767.0);
    return static_cast<std::int16_t>(scaled);
}

} // namespace

void WavFile::write(const AudioBuffer& buffer, const std::filesystem::path& path) {
    std::ofstream out(path, std::ios::binary);
    if (!out) {
        throw SynthError(path.string() + ": cannot write");
    }
    const auto channels = static_cast<std::uint16_t>(buffer.channels);
    const auto dataBytes = static_cast<std::uint32_t>(buffer.samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make 36.
    putU32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    putU32(out, 16);
    putU16(out, 1); // PCM
    putU16(out, channels);
    putU32(out, static_cast<std::uint32_t>(buffer.sampleRate));
    // Bytes per second: 44100 Hz in stereo gives 176400.
    putU32(out, static_cast<std::uint32_t>(buffer.sampleRate) * channels * 2);
    putU16(out, static_cast<std::uint16_t>(channels * 2));
    putU16(out, 16);
    out.write("data", 4);
    putU32(out, dataBytes);
    for (float sample : buffer.samples) {
        putU16(out, static_cast<std::uint16_t>(toPcm(sample)));
    }
    if (!out) {
        throw SynthError(path.string() + ": write failed");
    }
}

AudioBuffer WavFile::read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    // The length test runs first so that the slices after it stay inside the data.
    if (data.size() < 12 || std::string(data.begin(), data.begin() + 4) != "RIFF" ||
        std::string(data.begin() + 8, data.begin() + 12) != "WAVE") {
        throw SynthError(path.string() + ": not a WAV file");
    }
    AudioBuffer buffer;
    bool haveFormat = false;
    // Chunks may come in any order and other tools add their own (LIST, fact...).
    for (std::size_t at = 12; at + 8 <= data.size();) {
        const std::string id(data.begin() + static_cast<long>(at),
                             data.begin() + static_cast<long>(at) + 4);
        // A chunk that claims more than the file holds is cut to what is left. The loop condition
        // keeps the subtraction from going below zero.
        const std::size_t size = std::min<std::size_t>(getU32(data, at + 4), data.size() - at - 8);
        const std::size_t body = at + 8;
        if (id == "fmt " && size >= 16) {
            if (getU16(data, body) != 1 || getU16(data, body + 14) != 16) {
                throw SynthError(path.string() + ": only 16-bit PCM is read");
            }
            buffer.channels = getU16(data, body + 2);
            buffer.sampleRate = static_cast<int>(getU32(data, body + 4));
            haveFormat = true;
        } else if (id == "data" && haveFormat) {
            // An odd last byte is ignored, since half a sample cannot be decoded.
            for (std::size_t i = 0; i + 1 < size; i += 2) {
                buffer.samples.push_back(static_cast<std::int16_t>(getU16(data, body + i)) /
                                         32768.0f);
            }
            return buffer;
        }
        // Chunks are padded to an even length, so a 5-byte chunk moves the position on by 8 + 6
        // bytes.
        at = body + size + (size & 1);
    }
    throw SynthError(path.string() + ": no audio data");
}

} // namespace sound_synth
