/*
 * Decodes UTF-8 and scans the code points for letters that reveal the script, then returns the
 * fixed shaping settings for it. Decoding accepts any bytes and always moves forward, so broken
 * text still gets a script.
 */
#include "platform/ui/text_script.h"

namespace wm {

namespace {

bool inRange(char32_t c, char32_t lo, char32_t hi) {
    return c >= lo && c <= hi;
}

bool isArabic(char32_t c) {
    return inRange(c, 0x0600, 0x06FF) || inRange(c, 0x0750, 0x077F) || inRange(c, 0x08A0, 0x08FF) ||
           inRange(c, 0xFB50, 0xFDFF) || inRange(c, 0xFE70, 0xFEFF);
}
bool isDevanagari(char32_t c) {
    return inRange(c, 0x0900, 0x097F) || inRange(c, 0xA8E0, 0xA8FF);
}
bool isCyrillic(char32_t c) {
    return inRange(c, 0x0400, 0x052F);
}

// Length of the sequence a lead byte starts, 0 for a byte that cannot lead.
int sequenceLength(unsigned char b) {
    if (b < 0x80) return 1;
    // C0 and C1 could only start overlong forms, and bytes above F4 only values past U+10FFFF.
    if (b >= 0xC2 && b <= 0xDF) return 2;
    if (b >= 0xE0 && b <= 0xEF) return 3;
    if (b >= 0xF0 && b <= 0xF4) return 4;
    return 0;
}

} // namespace

std::u32string decodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        auto b = (unsigned char)s[i];
        int n = sequenceLength(b);
        // The mask strips the length bits from the lead byte. For D0 96 it leaves 0x10; shifted by
        // six and joined with 0x16 that makes U+0416, a Cyrillic letter.
        char32_t c = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
        // A sequence cut off by the end of the text fails here, before its missing bytes are read.
        bool ok = n > 0 && i + n <= s.size();
        for (int k = 1; ok && k < n; ++k) {
            auto cb = (unsigned char)s[i + k];
            ok = (cb & 0xC0) == 0x80;
            c = (c << 6) | (cb & 0x3F);
        }
        // Rejects overlong forms, surrogates and values beyond Unicode's last code point.
        ok = ok && !(n == 3 && (c < 0x800 || inRange(c, 0xD800, 0xDFFF))) &&
             !(n == 4 && (c < 0x10000 || c > 0x10FFFF));
        out.push_back(ok ? c : U'\uFFFD');
        // After an error only one byte is skipped, so E2 41 reads as U+FFFD and then "A".
        i += ok ? n : 1;
    }
    return out;
}

TextScript TextScript::of(Kind kind) {
    switch (kind) {
    case Kind::Cyrillic:
        return {Kind::Cyrillic, "Cyrl", false, "DejaVuSans"};
    case Kind::Devanagari:
        return {Kind::Devanagari, "Deva", false, "LohitDevanagari"};
    case Kind::Arabic:
        return {Kind::Arabic, "Arab", true, "DejaVuSans"};
    case Kind::Latin:
        break;
    }
    return {};
}

TextScript TextScript::detect(std::string_view utf8) {
    bool cyrillic = false;
    for (char32_t c : decodeUtf8(utf8)) {
        if (isDevanagari(c)) return of(Kind::Devanagari);
        if (isArabic(c)) return of(Kind::Arabic);
        // Cyrillic is only noted, since a later Devanagari or Arabic letter outranks it.
        cyrillic = cyrillic || isCyrillic(c);
    }
    return of(cyrillic ? Kind::Cyrillic : Kind::Latin);
}

} // namespace wm
