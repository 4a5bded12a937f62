/*
 * Works out a sound's sample rate, channel count and exact length from the first page of its Ogg
 * container and the last audio page, without decoding. The path entry point loads the bytes, for a
 * long file just its two ends at first, and hands them to the head-and-tail parser. That one
 * checks the opening page, reads a Vorbis or Opus header from it, then searches backwards for the
 * final page of the same stream. A page counts only if it is complete and its checksum matches, so
 * a chance "OggS" inside audio data is passed over.
 */
#include "platform/audio/ogg_vorbis_info.h"

#include <algorithm>
#include <array>
#include <fstream>

namespace wm {

namespace {

constexpr std::size_t kPageHeader = 27; // bytes before the segment table
constexpr std::size_t kMaxFile = std::size_t(64) << 20;

// Reads from the highest byte down, so 80 BB 00 00 gives 0xBB80 = 48000. The cast to an unsigned
// byte keeps values above 127 from sign-extending over the other bits. There is no range check:
// callers must have made sure four bytes exist.
std::uint32_t readLe32(const std::string& b, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | std::uint8_t(b[at + i]);
    return v;
}

// Built up unsigned and converted last, so eight FF bytes come out as -1, which lastPage() rejects
// as not above 0.
std::int64_t readLe64(const std::string& b, std::size_t at) {
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i)
        v = (v << 8) | std::uint8_t(b[at + i]);
    return std::int64_t(v);
}

// Ogg's CRC: polynomial 0x04c11db7, not reflected, starting at 0.
const std::array<std::uint32_t, 256>& crcTable() {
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
    return table;
}

// Offsets index the string the page was found in, so a page from the tail must not be used with
// the head.
struct Page {
    std::size_t start = 0, bodyStart = 0, end = 0;
    std::int64_t granule = 0;
    std::uint32_t serial = 0;
    std::uint8_t flags = 0;
};

// The page starting at `at`, when it is whole and its checksum matches.
std::optional<Page> pageAt(const std::string& b, std::size_t at) {
    if (at + kPageHeader > b.size() || b.compare(at, 4, "OggS") != 0 || b[at + 4] != 0)
        return std::nullopt;
    // The segment table gives the body size as the sum of its bytes: entries 255, 255 and 10 make
    // 520.
    std::size_t segments = std::uint8_t(b[at + 26]);
    std::size_t bodyStart = at + kPageHeader + segments;
    if (bodyStart > b.size()) return std::nullopt;
    std::size_t bodySize = 0;
    for (std::size_t i = 0; i < segments; ++i)
        bodySize += std::uint8_t(b[at + kPageHeader + i]);
    if (bodyStart + bodySize > b.size()) return std::nullopt;
    std::uint32_t crc = 0;
    for (std::size_t i = at; i < bodyStart + bodySize; ++i) {
        // The checksum was computed with its own four bytes set to zero, so they count as zero
        // here too.
        std::uint8_t byte = (i >= at + 22 && i < at + 26) ? 0 : std::uint8_t(b[i]);
        crc = (crc << 8) ^ crcTable()[((crc >> 24) ^ byte) & 0xff];
    }
    if (crc != readLe32(b, at + 22)) return std::nullopt;
    return Page{at,
                bodyStart,
                bodyStart + bodySize,
                readLe64(b, at + 6),
                readLe32(b, at + 14),
                std::uint8_t(b[at + 5])};
}

// The last whole audio page of the stream (header pages have granule 0), searching back from
// the end of the file.
std::optional<Page> lastPage(const std::string& b, std::uint32_t serial) {
    for (std::size_t from = b.size();;) {
        std::size_t at = b.rfind("OggS", from);
        if (at == std::string::npos) return std::nullopt;
        auto page = pageAt(b, at);
        if (page && page->serial == serial && page->granule > 0) return page;
        // Stops before `at - 1` would wrap around to a huge offset and restart the search from the
        // end.
        if (at == 0) return std::nullopt;
        from = at - 1;
    }
}

} // namespace

namespace {

// Identification packet: type 1, "vorbis", version, channels, rate. Granules count samples.
bool readVorbisHead(const std::string& b, const Page& first, OggVorbisInfo& info) {
    const std::size_t p = first.bodyStart;
    // The length test comes first, as it also covers the fixed offsets read below.
    if (first.end - p < 30 || b[p] != 1 || b.compare(p + 1, 6, "vorbis") != 0 ||
        readLe32(b, p + 7) != 0)
        return false;
    info.channels = std::uint8_t(b[p + 11]);
    info.sampleRate = int(readLe32(b, p + 12));
    return true;
}

// "OpusHead", version, channels, pre-skip. Opus always decodes at 48 kHz; granules count those
// samples, the encoder's pre-skip included.
bool readOpusHead(const std::string& b, const Page& first, OggVorbisInfo& info, int& preSkip) {
    const std::size_t p = first.bodyStart;
    if (first.end - p < 19 || b.compare(p, 8, "OpusHead") != 0 ||
        (std::uint8_t(b[p + 8]) >> 4) != 0)
        return false;
    info.channels = std::uint8_t(b[p + 9]);
    info.sampleRate = 48000;
    // Low byte first: 0x38, 0x01 is 312 samples.
    preSkip = std::uint8_t(b[p + 10]) | (std::uint8_t(b[p + 11]) << 8);
    return true;
}

} // namespace

std::optional<OggVorbisInfo> OggVorbisInfo::parse(const std::string& b, std::string& error) {
    return parse(b, b, error);
}

std::optional<OggVorbisInfo> OggVorbisInfo::parse(const std::string& head, const std::string& tail,
                                                  std::string& error) {
    auto first = pageAt(head, 0);
    if (!first || !(first->flags & 0x02)) {
        error = "not an Ogg stream";
        return std::nullopt;
    }
    OggVorbisInfo info;
    int preSkip = 0;
    if (!readVorbisHead(head, *first, info) && !readOpusHead(head, *first, info, preSkip)) {
        error = "not a Vorbis or Opus stream";
        return std::nullopt;
    }
    // A rate too big for an int turns negative and is refused here as well.
    if (info.channels == 0 || info.sampleRate <= 0) {
        error = "bad channel count or sample rate";
        return std::nullopt;
    }
    auto last = lastPage(tail, first->serial);
    if (!last) {
        error = "no whole audio page (the file is cut short or damaged)";
        return std::nullopt;
    }
    // With a pre-skip of 312, a final granule of 48312 leaves 48000 frames, one second. A granule
    // below the pre-skip gives 0, not a negative length.
    info.frames = std::max<std::int64_t>(0, last->granule - preSkip);
    return info;
}

namespace {
// An Ogg page is at most 27 + 255 + 255 * 255 bytes: the first and the last fit in this.
constexpr std::size_t kEnd = 65536;

std::optional<std::string> readRange(std::ifstream& in, std::size_t from, std::size_t count) {
    std::string bytes(count, '\0');
    in.seekg(std::streamoff(from));
    if (!in.read(bytes.data(), std::streamsize(count))) return std::nullopt;
    return bytes;
}
} // namespace

std::optional<OggVorbisInfo> OggVorbisInfo::read(const std::filesystem::path& file,
                                                 std::string& error) {
    std::error_code ec;
    auto size = std::filesystem::file_size(file, ec);
    std::ifstream in(file, std::ios::binary);
    if (ec || !in) {
        error = "cannot open the file";
        return std::nullopt;
    }
    if (size > kMaxFile) {
        error = "the file is too large for a sound";
        return std::nullopt;
    }
    // Only the ends of a long file: its length is in the last page, read back from the end.
    if (size > 2 * kEnd) {
        auto head = readRange(in, 0, kEnd);
        auto tail = readRange(in, size - kEnd, kEnd);
        if (head && tail) {
            // This reason is dropped, because a failure on the two ends is not final: the last
            // audio page may lie further back, so the whole file is tried next.
            std::string why;
            if (auto info = parse(*head, *tail, why)) return info;
        }
    }
    auto whole = readRange(in, 0, size);
    if (!whole) {
        error = "cannot read the file";
        return std::nullopt;
    }
    return parse(*whole, error);
}

} // namespace wm
