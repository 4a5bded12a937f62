#pragma once
// A voice line by base name, resolved when it is played to the clip of the current language:
// "<talk folder>/<base>_<language in lower case>", for example "Talks/hello_polish".

#include "platform/audio/audio_clip.h"

#include <string>

namespace wm {

struct LocalizedSounds {
    // Empty: no voice line (callers test it before playing).
    std::string AudioFileName;
    // The language suffix of the latest lookup.
    std::string _localizationSufix;
    // Its clip, held with the line so the next play needs no new decode.
    AudioClipRef _clip;

    // The clip in the current language (English when none is set); none when it is missing.
    AudioClipRef Get();
};

// Scene data: the base name as text, or {"AudioFileName": "hello"}; null for none.
template <>
struct FieldCodec<LocalizedSounds> {
    static const char* typeName() { return "voice line"; }
    static bool read(const Json& j, LocalizedSounds& out, LoadContext& ctx);
};

} // namespace wm
