/*
 * Turns text into padded Base64 and back. Encrypt packs three bytes into a 24-bit group and writes
 * it as four 6-bit letters; Decrypt reverses that through a lookup table and then checks that the
 * bytes are UTF-8. No key is involved, so equal input gives equal output, which AccessKeys needs
 * to find entries by their encoded key.
 */
#include "core/settings/cryptography.h"

#include <array>
#include <cstdint>

namespace wm {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<std::int8_t, 256> makeDecodeTable() {
    std::array<std::int8_t, 256> t{};
    // Each slot starts at -1, since 0 is a real value, that of the letter A.
    for (auto& v : t)
        v = -1;
    for (int i = 0; i < 64; ++i)
        t[static_cast<unsigned char>(kAlphabet[i])] = std::int8_t(i);
    return t;
}
constexpr auto kDecode = makeDecodeTable();

// Rejects overlong forms, surrogates and code points above U+10FFFF.
bool isUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        auto c = static_cast<unsigned char>(s[i]);
        int extra = c < 0x80           ? 0
                    : (c >> 5) == 0x06 ? 1
                    : (c >> 4) == 0x0E ? 2
                    : (c >> 3) == 0x1E ? 3
                                       : -1;
        // A sequence cut off by the end of the text fails here, before the loop below could read
        // past it.
        if (extra < 0 || s.size() - i <= std::size_t(extra)) return false;
        // The mask keeps the lead byte's payload bits: C5 82 gives 5, then 5 * 64 + 2 = 0x142,
        // above the two-byte minimum 0x80.
        std::uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            auto cc = static_cast<unsigned char>(s[i + std::size_t(k)]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        static constexpr std::uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += std::size_t(extra) + 1;
    }
    return true;
}

std::optional<std::string> decodeBase64(std::string_view in) {
    if (in.size() % 4 != 0) return std::nullopt;
    std::string out;
    out.reserve(in.size() / 4 * 3);
    for (std::size_t i = 0; i < in.size(); i += 4) {
        bool last = i + 4 == in.size();
        int pad = 0;
        std::uint32_t group = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            auto c = static_cast<unsigned char>(in[i + k]);
            // Padding counts only as the third or fourth character of the last group; elsewhere =
            // falls through to the table, where it is -1. The shift keeps the earlier bits in
            // place.
            if (c == '=' && last && k >= 2) {
                ++pad;
                group <<= 6;
                continue;
            }
            if (pad > 0 || kDecode[c] < 0) return std::nullopt; // data after padding, or a stray
            group = (group << 6) | std::uint32_t(kDecode[c]);
        }
        out.push_back(char(group >> 16));
        if (pad < 2) out.push_back(char((group >> 8) & 0xFF));
        if (pad < 1) out.push_back(char(group & 0xFF));
    }
    return out;
}

} // namespace

std::string Cryptography::Encrypt(std::string_view input) {
    std::string out;
    out.reserve((input.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 2 < input.size(); i += 3) {
        std::uint32_t g = std::uint32_t(static_cast<unsigned char>(input[i])) << 16 |
                          std::uint32_t(static_cast<unsigned char>(input[i + 1])) << 8 |
                          std::uint32_t(static_cast<unsigned char>(input[i + 2]));
        for (int shift = 18; shift >= 0; shift -= 6)
            out.push_back(kAlphabet[(g >> shift) & 0x3F]);
    }
    std::size_t rest = input.size() - i;
    // One or two bytes remain: True encodes its first three bytes as VHJ1 and the lone e as ZQ==.
    if (rest > 0) {
        std::uint32_t g = std::uint32_t(static_cast<unsigned char>(input[i])) << 16;
        if (rest == 2) g |= std::uint32_t(static_cast<unsigned char>(input[i + 1])) << 8;
        out.push_back(kAlphabet[(g >> 18) & 0x3F]);
        out.push_back(kAlphabet[(g >> 12) & 0x3F]);
        out.push_back(rest == 2 ? kAlphabet[(g >> 6) & 0x3F] : '=');
        out.push_back('=');
    }
    return out;
}

std::optional<std::string> Cryptography::Decrypt(std::optional<std::string_view> input) {
    if (!input) return std::nullopt;
    // An empty view decodes to an empty string, which differs from the nothing returned for absent
    // input.
    auto bytes = decodeBase64(*input);
    if (!bytes || !isUtf8(*bytes)) return std::nullopt;
    return bytes;
}

} // namespace wm
