#include "platform/render/sdl_edge_stretch.h"

#include <SDL.h>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace wm {

namespace {

// SDL's scaler steps in 16.16 fixed point and weighs neighbours in sevenths of a bit (128ths).
constexpr int kFracOne = 128;

// One axis of SDL's bilinear scaler: the first sample's position, the step, and how many samples
// fall before the first source pixel or past the last but one (those repeat the edge).
struct Axis {
    int start = 0, step = 0, leftPad = 0, rightPad = 0;
};

Axis axisFor(int srcN, int dstN) {
    Axis a;
    a.step = int((std::uint32_t(srcN) << 16) / std::uint32_t(dstN));
    std::int64_t half = std::int64_t(a.step) * 0x8000;
    a.start = int((half + 0x8000) >> 16) - 0x8000;
    int fp = a.start;
    for (int i = 0; i < dstN; ++i, fp += a.step) {
        if (fp < 0)
            ++a.leftPad;
        else if (int(std::uint32_t(fp) >> 16) > srcN - 2)
            ++a.rightPad;
    }
    return a;
}

// The two source pixels a sample reads and the weight of the second, of kFracOne.
struct Tap {
    int first = 0, second = 0, frac = 0;
};

Tap middleTap(const Axis& a, int i) {
    int fp = a.start + i * a.step;
    int index = int(std::uint32_t(fp) >> 16);
    return {index, index + 1, int(std::uint32_t(fp >> 9) & (kFracOne - 1))};
}

Tap columnTap(const Axis& a, int srcN, int dstN, int j) {
    if (j < a.leftPad) return {0, 1, 0};
    if (j >= dstN - a.rightPad) return {srcN - 2, srcN - 1, kFracOne};
    return middleTap(a, j);
}

Tap rowTap(const Axis& a, int srcN, int dstN, int i) {
    if (i < a.leftPad) return {0, 0, 0};
    if (i > dstN - 1 - a.rightPad) return {srcN - 1, srcN - 1, 0};
    return middleTap(a, i);
}

#if defined(__SSE2__)
// SDL's SSE2 pixel: rows first, kept whole, then columns, one shift at the end. A column's two
// taps are always neighbours, so both pixels of a row come in one 8-byte load. Each channel's
// row blend is at most 255 * 128, inside a signed 16-bit lane, and madd sums the column blend in
// 32 bits: the same integers as the per-channel sum, four channels at once.
inline void sample(const Uint8* top, const Uint8* bottom, const Tap& column, __m128i rowWeights,
                   Uint8* out) {
    const __m128i zero = _mm_setzero_si128();
    __m128i a = _mm_unpacklo_epi8(
        _mm_loadl_epi64(reinterpret_cast<const __m128i*>(top + 4 * column.first)), zero);
    __m128i b = _mm_unpacklo_epi8(
        _mm_loadl_epi64(reinterpret_cast<const __m128i*>(bottom + 4 * column.first)), zero);
    // rows: [a0 a1] * keep + [b0 b1] * frac, as (a, b) pairs through madd
    __m128i lo = _mm_madd_epi16(_mm_unpacklo_epi16(a, b), rowWeights); // first pixel, 4 x i32
    __m128i hi = _mm_madd_epi16(_mm_unpackhi_epi16(a, b), rowWeights); // second pixel
    __m128i v = _mm_unpacklo_epi16(_mm_packs_epi32(lo, zero), _mm_packs_epi32(hi, zero));
    __m128i colWeights = _mm_set1_epi32(
        int(std::uint32_t(kFracOne - column.frac) | (std::uint32_t(column.frac) << 16)));
    __m128i sum = _mm_srli_epi32(_mm_madd_epi16(v, colWeights), 14);
    __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(sum, zero), zero);
    int pixel = _mm_cvtsi128_si32(bytes);
    std::memcpy(out, &pixel, 4);
}

__m128i rowWeightsFor(int rowFrac) {
    return _mm_set1_epi32(int(std::uint32_t(kFracOne - rowFrac) | (std::uint32_t(rowFrac) << 16)));
}
#endif

bool softwareRenderer(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

// What SDL's software renderer scales bilinearly: a streaming RGBA page with linear filtering.
bool ourTexture(SDL_Texture* texture, const SDL_Rect& src) {
    Uint32 format = 0;
    int access = 0, w = 0, h = 0;
    SDL_ScaleMode mode = SDL_ScaleModeNearest;
    return texture && SDL_QueryTexture(texture, &format, &access, &w, &h) == 0 &&
           format == SDL_PIXELFORMAT_RGBA32 && access == SDL_TEXTUREACCESS_STREAMING &&
           SDL_GetTextureScaleMode(texture, &mode) == 0 && mode != SDL_ScaleModeNearest &&
           src.x >= 0 && src.y >= 0 && src.x + src.w <= w && src.y + src.h <= h;
}

// No scale and no viewport offset: what is queued lands where it says.
bool plainView(SDL_Renderer* renderer, int outW, int outH) {
    float sx = 0, sy = 0;
    SDL_RenderGetScale(renderer, &sx, &sy);
    SDL_Rect view{};
    SDL_RenderGetViewport(renderer, &view);
    return sx == 1 && sy == 1 && view.x == 0 && view.y == 0 && view.w == outW && view.h == outH;
}

} // namespace

bool SdlEdgeStretch::draw(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect& src,
                          const SDL_FRect& dst) {
#if !defined(__SSE2__)
    (void)renderer, (void)texture, (void)src, (void)dst;
    return false; // other builds of SDL scale with other rounding
#else
    // The rectangle as SDL's software renderer queues it.
    int x = int(dst.x), y = int(dst.y), w = int(dst.w), h = int(dst.h);
    int outW = 0, outH = 0;
    // Sizes SDL's scaler refuses or that would overflow its fixed point stay with SDL.
    constexpr int kLargest = 32767;
    if (w <= 0 || h <= 0 || w > kLargest || h > kLargest || src.w < 2 || src.h < 2 ||
        src.w > kLargest || src.h > kLargest || (src.w == w && src.h == h) ||
        !softwareRenderer(renderer) || SDL_GetRendererOutputSize(renderer, &outW, &outH) != 0 ||
        !plainView(renderer, outW, outH) || !ourTexture(texture, src))
        return false;
    // Inside the target SDL scales straight into it, with no scratch copy.
    if (x >= 0 && y >= 0 && x + w <= outW && y + h <= outH) return false;
    int x0 = std::max(x, 0), x1 = std::min(x + w, outW);
    int y0 = std::max(y, 0), y1 = std::min(y + h, outH);
    if (SDL_RenderIsClipEnabled(renderer)) {
        SDL_Rect clip{};
        SDL_RenderGetClipRect(renderer, &clip);
        x0 = std::max(x0, clip.x), x1 = std::min(x1, clip.x + clip.w);
        y0 = std::max(y0, clip.y), y1 = std::min(y1, clip.y + clip.h);
    }
    if (x0 >= x1 || y0 >= y1) return true; // SDL would blit nothing
    int bandW = x1 - x0;
    if (!ensureBand(renderer, outW)) return false;

    Axis across = axisFor(src.w, w), down = axisFor(src.h, h);
    std::vector<Tap> columns(static_cast<std::size_t>(bandW));
    for (int k = 0; k < bandW; ++k)
        columns[std::size_t(k)] = columnTap(across, src.w, w, x0 - x + k);

    void* srcPixels = nullptr;
    int srcPitch = 0;
    if (SDL_LockTexture(texture, nullptr, &srcPixels, &srcPitch) != 0) return false;
    const Uint8* origin = static_cast<const Uint8*>(srcPixels) + std::size_t(src.y) * srcPitch +
                          std::size_t(src.x) * 4;
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureColorMod(texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(texture, &a);
    SDL_GetTextureBlendMode(texture, &blend);
    SDL_SetTextureColorMod(band_, r, g, b);
    SDL_SetTextureAlphaMod(band_, a);
    SDL_SetTextureBlendMode(band_, blend);

    for (int top = y0; top < y1; top += kBandRows) {
        int rows = std::min(kBandRows, y1 - top);
        SDL_Rect part{0, 0, bandW, rows};
        void* bandPixels = nullptr;
        int bandPitch = 0;
        // Locking waits for the band's previous copy to be drawn.
        if (SDL_LockTexture(band_, &part, &bandPixels, &bandPitch) != 0) break;
        for (int row = 0; row < rows; ++row) {
            Tap t = rowTap(down, src.h, h, top + row - y);
            const Uint8* upper = origin + std::size_t(t.first) * srcPitch;
            const Uint8* lower = origin + std::size_t(t.second) * srcPitch;
            Uint8* out = static_cast<Uint8*>(bandPixels) + std::size_t(row) * bandPitch;
            __m128i rowWeights = rowWeightsFor(t.frac);
            for (int k = 0; k < bandW; ++k)
                sample(upper, lower, columns[std::size_t(k)], rowWeights, out + 4 * k);
        }
        SDL_UnlockTexture(band_);
        SDL_FRect at{float(x0), float(top), float(bandW), float(rows)};
        SDL_RenderCopyF(renderer, band_, &part, &at);
    }
    SDL_UnlockTexture(texture);
    return true;
#endif
}

bool SdlEdgeStretch::ensureBand(SDL_Renderer* renderer, int width) {
    if (band_ && bandRenderer_ == renderer && bandWidth_ >= width) return true;
    release();
    band_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, width,
                              kBandRows);
    if (!band_) return false;
    bandRenderer_ = renderer;
    bandWidth_ = width;
    return true;
}

void SdlEdgeStretch::release() {
    if (band_) SDL_DestroyTexture(band_);
    band_ = nullptr;
    bandRenderer_ = nullptr;
    bandWidth_ = 0;
}

} // namespace wm
