#pragma once
// Which writing system a string is in, read from its characters, and what SDL_ttf needs to
// shape it: HarfBuzz's script tag, the direction, and a bundled font that has its glyphs
// (SDL_ttf never falls back to another font by itself).

#include <string>
#include <string_view>

namespace wm {

struct TextScript {
    enum class Kind { Latin, Cyrillic, Devanagari, Arabic };

    Kind kind = Kind::Latin;
    const char* tag = "Latn"; // ISO 15924, as TTF_SetFontScriptName wants it
    bool rightToLeft = false;
    const char* font = "DejaVuSans"; // bundled font that covers the script

    // The first Devanagari or Arabic letter decides; without one the text is Cyrillic when it
    // has a Cyrillic letter, else Latin. Digits, spaces and punctuation never decide.
    static TextScript detect(std::string_view utf8);
    static TextScript of(Kind kind);
};

// Code points of UTF-8 text; a broken sequence reads as U+FFFD and decoding goes on.
std::u32string decodeUtf8(std::string_view utf8);

} // namespace wm
