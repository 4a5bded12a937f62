#pragma once

#include <string>

namespace sound_synth {

// The comment header of an Ogg Opus file written by opusenc, cut to its vendor string. opusenc
// always adds ENCODER and ENCODER_OPTIONS comments, about a hundred bytes that no player reads,
// on every one of the game's five hundred clips.
class OpusTags {
public:
    // `file` with no comments, or `file` unchanged when its second page is not one complete
    // OpusTags packet (nothing else opusenc writes).
    static std::string withoutComments(const std::string& file);

    // Ogg's page checksum: polynomial 0x04c11db7, not reflected, starting at 0, over the page
    // with its checksum field zero.
    static unsigned pageChecksum(const std::string& page);
};

} // namespace sound_synth
