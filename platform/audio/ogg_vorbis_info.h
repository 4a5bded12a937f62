#pragma once
// The exact length of an Ogg Vorbis or Ogg Opus file (the voice lines are Opus) from its headers
// alone, without decoding it: the sample rate from the identification header on the first page,
// the sample count from the granule position of the last page. The recorder uses it, so tests and
// headless runs know every clip's real length.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace wm {

struct OggVorbisInfo {
    int sampleRate = 0; // samples per second
    int channels = 0;
    std::int64_t frames = 0; // samples per channel

    double seconds() const { return sampleRate > 0 ? double(frames) / sampleRate : 0.0; }

    // Nothing, with the reason in `error`, when the file is not a whole Ogg Vorbis or Opus stream.
    static std::optional<OggVorbisInfo> read(const std::filesystem::path& file, std::string& error);
    static std::optional<OggVorbisInfo> parse(const std::string& bytes, std::string& error);
    // The same from the file's start and its end (the first page from `head`, the last from
    // `tail`), so a long file need not be read whole.
    static std::optional<OggVorbisInfo> parse(const std::string& head, const std::string& tail,
                                              std::string& error);
};

} // namespace wm
