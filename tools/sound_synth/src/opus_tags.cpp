/*
 * Cuts the comments out of an Ogg Opus file held in memory by rebuilding its second page. The
 * first two pages are measured, the second is checked to hold one whole packet, and a shorter page
 * with a fresh checksum is spliced between the untouched bytes around it. When a check fails, the
 * input comes back unchanged.
 */
#include "opus_tags.h"

#include <array>
#include <cstdint>

namespace sound_synth {

namespace {

constexpr std::size_t kPageHeader = 27; // bytes before the segment table
constexpr std::size_t kChecksumAt = 22;

std::uint32_t readLe32(const std::string& b, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | std::uint8_t(b[at + i]);
    return v;
}

void writeLe32(std::string& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + i] = char((v >> (8 * i)) & 0xff);
}

// The page starting at `at`: its length, or 0 when it is not a whole page.
std::size_t pageLength(const std::string& b, std::size_t at) {
    // The size test comes first, so neither the compare nor the read of byte 26 can run past the
    // end.
    if (b.size() < at + kPageHeader || b.compare(at, 4, "OggS") != 0) return 0;
    const std::size_t segments = std::uint8_t(b[at + 26]);
    if (b.size() < at + kPageHeader + segments) return 0;
    std::size_t body = 0;
    for (std::size_t i = 0; i < segments; ++i)
        body += std::uint8_t(b[at + kPageHeader + i]);
    const std::size_t length = kPageHeader + segments + body;
    return b.size() < at + length ? 0 : length;
}

} // namespace

unsigned OpusTags::pageChecksum(const std::string& page) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t r = i << 24;
            for (int k = 0; k < 8; ++k)
                r = (r & 0x80000000u) ? (r << 1) ^ 0x04c11db7u : r << 1;
            t[i] = r;
        }
        return t;
    }();
    std::uint32_t crc = 0;
    for (std::size_t i = 0; i < page.size(); ++i) {
        // The checksum's own bytes count as zero, so a page gives the same result whether that
        // field is filled or blank.
        const std::uint8_t byte = (i >= kChecksumAt && i < kChecksumAt + 4) ? 0 : page[i];
        crc = (crc << 8) ^ table[((crc >> 24) ^ byte) & 0xff];
    }
    return crc;
}

std::string OpusTags::withoutComments(const std::string& file) {
    const std::size_t first = pageLength(file, 0);
    const std::size_t second = first ? pageLength(file, first) : 0;
    if (!second) return file;
    const std::size_t segments = std::uint8_t(file[first + 26]);
    bool onePacket = segments > 0 && std::uint8_t(file[first + 5]) == 0 &&
                     std::uint8_t(file[first + kPageHeader + segments - 1]) < 255;
    // A length below 255 ends a packet, so only the last may be smaller: 255, 44 is one packet of
    // 299 bytes.
    for (std::size_t i = 0; onePacket && i + 1 < segments; ++i)
        onePacket = std::uint8_t(file[first + kPageHeader + i]) == 255;
    const std::size_t packet = first + kPageHeader + segments;
    if (!onePacket || file.compare(packet, 8, "OpusTags") != 0 || packet + 12 > first + second)
        return file;
    const std::uint32_t vendorLength = readLe32(file, packet + 8);
    if (packet + 12 + vendorLength + 4 > first + second) return file;

    // Twelve bytes are the magic and the vendor length; the four zero bytes after the vendor text
    // set the comment count to none.
    std::string tags = file.substr(packet, 12 + vendorLength) + std::string(4, '\0');
    std::string page = file.substr(first, kPageHeader);
    // A 300-byte packet needs lengths 255 and 45; one of exactly 255 needs a closing 0, hence the
    // added one.
    page[26] = char(tags.size() / 255 + 1);
    page += std::string(tags.size() / 255, char(255));
    page += char(tags.size() % 255);
    page += tags;
    writeLe32(page, kChecksumAt, 0);
    writeLe32(page, kChecksumAt, pageChecksum(page));
    return file.substr(0, first) + page + file.substr(first + second);
}

} // namespace sound_synth
