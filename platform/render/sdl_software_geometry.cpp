#include "platform/render/sdl_software_geometry.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

// The arithmetic below follows SDL 2.26's software renderer (SDL_render.c's rectangle detection
// for software geometry, SDL_render_sw.c's vertex conversion, SDL_triangle.c's blitter); SDL is
// zlib-licensed. Any difference in a single rounding shows up as a differing pixel in the tests.

namespace wm {

namespace {

using i64 = std::int64_t;

// SDL's triangle coordinates carry one fractional bit.
constexpr int kFpBits = 1;
// Beyond this many pixels SDL's int edge functions could overflow: SDL draws those.
constexpr float kMaxCoordinate = 8000;

struct Point {
    int x, y;
};

struct Shifts {
    int r = 0, g = 0, b = 0, a = 0;
};

// 32-bit formats with four 8-bit channels, alpha included.
bool channelShifts(Uint32 format, Shifts& out) {
    int bpp = 0;
    Uint32 masks[4] = {};
    if (!SDL_PixelFormatEnumToMasks(format, &bpp, &masks[0], &masks[1], &masks[2], &masks[3]) ||
        bpp != 32)
        return false;
    int* shifts[4] = {&out.r, &out.g, &out.b, &out.a};
    for (int c = 0; c < 4; ++c) {
        bool found = false;
        for (int s = 0; s < 32 && !found; s += 8)
            if (masks[c] == 0xffu << s) *shifts[c] = s, found = true;
        if (!found) return false;
    }
    return true;
}

int cross(Point a, Point b, int cx, int cy) {
    return (b.x - a.x) * (cy - a.y) - (b.y - a.y) * (cx - a.x);
}

bool isTopLeft(Point a, Point b, bool clockwise) {
    if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
    return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

struct Source {
    const Uint8* pixels = nullptr;
    int pitch = 0, w = 0, h = 0;
    Shifts shifts;
};

struct Target {
    Uint8* pixels = nullptr;
    int pitch = 0, w = 0, h = 0;
    Shifts shifts;
    SDL_Rect clip{};
    bool clipEmpty = false;
};

// floor(n / d) for d > 0 along a line of constant step, kept with its remainder so that each
// step costs additions only.
struct Stepper {
    i64 q = 0, r = 0, dq = 0, dr = 0, d = 1;
    Stepper() = default;
    Stepper(i64 n, i64 step, i64 den) : d(den) {
        dq = step / d;
        dr = step % d;
        if (dr < 0) dr += d, --dq;
        restart(n);
    }
    void restart(i64 n) {
        q = n / d;
        r = n % d;
        if (r < 0) r += d, --q;
    }
    void next() {
        q += dq;
        r += dr;
        if (r >= d) r -= d, ++q;
    }
};

struct Modulation {
    Uint32 r, g, b, a;
};

// The game's pair, RGBA bytes over ARGB words, known when compiling.
struct RgbaBytes {
    static constexpr int r = 0, g = 8, b = 16, a = 24;
};
struct ArgbWords {
    static constexpr int r = 16, g = 8, b = 0, a = 24;
};

template <typename S, typename T>
inline void blendPixel(Uint32 sp, Uint32* dp, S s, T t, const Modulation& m) {
    Uint32 sA = (sp >> s.a) & 0xff;
    if (sA == 0) return; // SDL's sums give the pixel back unchanged
    Uint32 sR = (sp >> s.r) & 0xff, sG = (sp >> s.g) & 0xff, sB = (sp >> s.b) & 0xff;
    // Multiplying by 255 and dividing by 255 gives the value back, so the unmodulated case needs
    // no branch of its own.
    sR = sR * m.r / 255;
    sG = sG * m.g / 255;
    sB = sB * m.b / 255;
    sA = sA * m.a / 255;
    if (sA < 255) {
        sR = sR * sA / 255;
        sG = sG * sA / 255;
        sB = sB * sA / 255;
    }
    Uint32 d = *dp;
    Uint32 inv = 255 - sA;
    Uint32 dR = sR + inv * ((d >> t.r) & 0xff) / 255;
    Uint32 dG = sG + inv * ((d >> t.g) & 0xff) / 255;
    Uint32 dB = sB + inv * ((d >> t.b) & 0xff) / 255;
    Uint32 dA = sA + inv * ((d >> t.a) & 0xff) / 255;
    *dp = (dR << t.r) | (dG << t.g) | (dB << t.b) | (dA << t.a);
}

// One triangle as SDL_SW_BlitTriangle sets it up, ready to fill.
struct Triangle {
    SDL_Rect rect{};
    int area = 0;
    int bias[3] = {};
    int stepX[3] = {}, stepY[3] = {}; // edge function steps per pixel along x and y
    int row[3] = {};                  // edge functions at the rect's first pixel centre
    int s2s0x = 0, s2s1x = 0, s2s0y = 0, s2s1y = 0;
    i64 s2AreaX = 0, s2AreaY = 0;
};

enum class Setup { Empty, Ready, NotOurs };

Setup setUp(Point s[3], Point d[3], const Source& src, const Target& dst, Triangle& t) {
    int area = cross(d[0], d[1], d[2].x, d[2].y);
    if (area == 0) return Setup::Empty;
    int minX = std::min({d[0].x, d[1].x, d[2].x}), maxX = std::max({d[0].x, d[1].x, d[2].x});
    int minY = std::min({d[0].y, d[1].y, d[2].y}), maxY = std::max({d[0].y, d[1].y, d[2].y});
    SDL_Rect rect{minX >> kFpBits, minY >> kFpBits, (maxX - minX) >> kFpBits,
                  (maxY - minY) >> kFpBits};
    // The last texel a coordinate reaches is included, so SDL pulls the maximum in by one.
    int sMaxX = std::max({s[0].x, s[1].x, s[2].x}), sMinX = std::min({s[0].x, s[1].x, s[2].x});
    int sMaxY = std::max({s[0].y, s[1].y, s[2].y}), sMinY = std::min({s[0].y, s[1].y, s[2].y});
    for (int i = 0; i < 3; ++i) {
        if (sMaxX - sMinX > 0 && s[i].x == sMaxX) --s[i].x;
        if (sMaxY - sMinY > 0 && s[i].y == sMaxY) --s[i].y;
    }
    for (int i = 0; i < 3; ++i)
        if (s[i].x < 0 || s[i].y < 0 || s[i].x >= src.w || s[i].y >= src.h) return Setup::NotOurs;
    SDL_Rect whole{0, 0, dst.w, dst.h};
    if (!SDL_IntersectRect(&rect, &whole, &rect)) return Setup::Empty;
    if (dst.clipEmpty || !SDL_IntersectRect(&rect, &dst.clip, &rect)) return Setup::Empty;
    bool clockwise = area > 0;
    area = std::abs(area);
    // Edge i is opposite vertex i: (1,2), (2,0), (0,1).
    const int a[3] = {1, 2, 0}, b[3] = {2, 0, 1};
    int sign = clockwise ? 1 : -1;
    Point p{(rect.x << kFpBits) + (1 << kFpBits) / 2, (rect.y << kFpBits) + (1 << kFpBits) / 2};
    for (int i = 0; i < 3; ++i) {
        Point e0 = d[a[i]], e1 = d[b[i]];
        t.stepX[i] = sign * ((e0.y - e1.y) * (1 << kFpBits));
        t.stepY[i] = sign * ((e1.x - e0.x) * (1 << kFpBits));
        t.row[i] = sign * cross(e0, e1, p.x, p.y);
        t.bias[i] = isTopLeft(e0, e1, clockwise) ? 0 : -1;
    }
    t.rect = rect;
    t.area = area;
    t.s2s0x = s[0].x - s[2].x;
    t.s2s1x = s[1].x - s[2].x;
    t.s2s0y = s[0].y - s[2].y;
    t.s2s1y = s[1].y - s[2].y;
    t.s2AreaX = i64(s[2].x) * area;
    t.s2AreaY = i64(s[2].y) * area;
    // SDL keeps these products in an int; past its range it would wrap, so it draws those.
    if (t.s2AreaX > INT32_MAX || t.s2AreaY > INT32_MAX) return Setup::NotOurs;
    return Setup::Ready;
}

// Where a row enters and leaves the triangle: per edge, the first (or past the last) pixel
// whose edge function, biased by the fill rule, is >= 0, stepped from row to row.
class Spans {
public:
    explicit Spans(const Triangle& t) : t_(t) {
        for (int i = 0; i < 3; ++i) {
            i64 v = i64(t.row[i]) + t.bias[i], a = t.stepX[i];
            if (a > 0) bound_[i] = Stepper(a - 1 - v, -i64(t.stepY[i]), a);
            if (a < 0) bound_[i] = Stepper(v, t.stepY[i], -a);
            flat_[i] = v;
        }
    }
    // This row's pixels [lo, hi); then moves to the next row.
    bool next(int& lo, int& hi) {
        i64 l = 0, h = t_.rect.w;
        bool inside = true;
        for (int i = 0; i < 3; ++i) {
            if (t_.stepX[i] > 0)
                l = std::max(l, bound_[i].q);
            else if (t_.stepX[i] < 0)
                h = std::min(h, bound_[i].q + 1);
            else
                inside = inside && flat_[i] >= 0;
            bound_[i].next();
            flat_[i] += t_.stepY[i];
        }
        lo = int(l);
        hi = int(h);
        return inside && l < h;
    }

private:
    const Triangle& t_;
    Stepper bound_[3];
    i64 flat_[3] = {};
};

// Four 16-bit lanes in one word carry SDL's per-channel sums at once: no lane exceeds 255 * 255.
constexpr std::uint64_t kLanes = 0x00ff00ff00ff00ffull;

inline std::uint64_t spread(Uint32 w) {
    std::uint64_t x = w;
    x = (x | (x << 16)) & 0x0000ffff0000ffffull;
    return (x | (x << 8)) & kLanes;
}

inline Uint32 gather(std::uint64_t x) {
    x = (x | (x >> 8)) & 0x0000ffff0000ffffull;
    return Uint32(x | (x >> 16));
}

// x / 255 in every lane, exact up to 255 * 255.
inline std::uint64_t div255(std::uint64_t x) {
    return ((x + ((x >> 8) & kLanes) + 0x0001000100010001ull) >> 8) & kLanes;
}

// blendPixel for RGBA bytes over ARGB words without modulation, lane-parallel.
inline void blendUntinted(Uint32 sp, Uint32* dp) {
    Uint32 sA = sp >> 24;
    if (sA == 0) return;
    Uint32 s = (sp & 0xff00ff00u) | ((sp >> 16) & 0xffu) | ((sp & 0xffu) << 16);
    if (sA == 255) {
        *dp = s;
        return;
    }
    // Alpha's lane holds 255 while premultiplying, so it comes out as sA.
    std::uint64_t premultiplied = div255((spread(s) | (0xffull << 48)) * sA);
    *dp = gather(premultiplied + div255(spread(*dp) * (255 - sA)));
}

template <typename Blend>
void fillAs(const Triangle& t, const Source& src, Target& dst, Blend blend) {
    Uint8* line = dst.pixels + t.rect.y * dst.pitch + t.rect.x * 4;
    const i64 stepU = i64(t.stepX[0]) * t.s2s0x + i64(t.stepX[1]) * t.s2s1x;
    const i64 stepV = i64(t.stepX[0]) * t.s2s0y + i64(t.stepX[1]) * t.s2s1y;
    Stepper u(0, stepU, t.area), v(0, stepV, t.area);
    Spans spans(t);
    // Each row reads texture lines no row read before (characters are drawn shrunk) and rows
    // are too short for the hardware prefetcher: ask for the lines four rows down.
    const i64 rowU = i64(t.stepY[0]) * t.s2s0x + i64(t.stepY[1]) * t.s2s1x;
    const i64 rowV = i64(t.stepY[0]) * t.s2s0y + i64(t.stepY[1]) * t.s2s1y;
    const std::ptrdiff_t ahead =
        std::ptrdiff_t(4 * rowV / t.area) * src.pitch + std::ptrdiff_t(4 * rowU / t.area) * 4;
    i64 row0 = t.row[0], row1 = t.row[1];
    for (int y = 0; y < t.rect.h; ++y, line += dst.pitch, row0 += t.stepY[0], row1 += t.stepY[1]) {
        int lo = 0, hi = 0;
        if (!spans.next(lo, hi)) continue;
        i64 w0 = row0 + i64(lo) * t.stepX[0], w1 = row1 + i64(lo) * t.stepX[1];
        u.restart(w0 * t.s2s0x + w1 * t.s2s1x + t.s2AreaX);
        v.restart(w0 * t.s2s0y + w1 * t.s2s1y + t.s2AreaY);
        auto* dp = reinterpret_cast<Uint32*>(line) + lo;
        for (int x = lo; x < hi; ++x, ++dp) {
            const auto* sp = reinterpret_cast<const Uint32*>(src.pixels + v.q * src.pitch) + u.q;
            __builtin_prefetch(reinterpret_cast<const Uint8*>(sp) + ahead);
            __builtin_prefetch(reinterpret_cast<const Uint8*>(dp) + 4 * dst.pitch);
            blend(*sp, dp);
            u.next();
            v.next();
        }
    }
}

template <typename K>
bool same(const Shifts& s) {
    return s.r == K::r && s.g == K::g && s.b == K::b && s.a == K::a;
}

void fill(const Triangle& t, const Source& src, Target& dst, const Modulation& m) {
    if ((m.r & m.g & m.b & m.a) == 255)
        fillAs(t, src, dst, blendUntinted);
    else
        fillAs(t, src, dst,
               [&m](Uint32 sp, Uint32* dp) { blendPixel(sp, dp, RgbaBytes{}, ArgbWords{}, m); });
}

Uint32 colorBits(SDL_Color c) {
    Uint32 bits;
    std::memcpy(&bits, &c, sizeof bits);
    return bits;
}

// The state SDL's rectangle detection walks through, over the caller's triangles.
class Batch {
public:
    Batch(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices, int count,
          const Source& src, Target& dst)
        : renderer_(renderer), texture_(texture), vertices_(vertices), count_(count), src_(src),
          dst_(dst) {}

    void run(const int* indices, int indexCount) {
        int prev[3] = {-1, -1, -1};
        for (int i = 0; i < indexCount; i += 3) {
            const int k[3] = {indices[i], indices[i + 1], indices[i + 2]};
            if (prev[0] == -1) {
                std::copy(k, k + 3, prev);
                continue;
            }
            if (isQuad(prev, k)) {
                const int six[6] = {prev[0], prev[1], prev[2], k[0], k[1], k[2]};
                viaSdl(six, 6);
                prev[0] = -1;
            } else {
                triangle(prev);
                std::copy(k, k + 3, prev);
            }
        }
        if (prev[0] != -1) triangle(prev);
    }

private:
    const SDL_FPoint& xy(int k) const { return vertices_[k].position; }

    bool isQuad(const int prev[3], const int k[3]) const {
        int shared = 0;
        for (int j = 0; j < 3; ++j)
            shared += prev[j] == k[0] || prev[j] == k[1] || prev[j] == k[2];
        if (shared != 2) return false;
        float x0 = xy(k[0]).x, y0 = xy(k[0]).y, x1 = xy(k[1]).x, y1 = xy(k[1]).y;
        float x2 = xy(k[2]).x, y2 = xy(k[2]).y;
        int A, B, C, C2;
        if (x0 <= x1 && y0 <= y1)
            A = (x0 <= x2 && y0 <= y2) ? k[0] : k[2];
        else
            A = (x1 <= x2 && y1 <= y2) ? k[1] : k[2];
        if (x0 >= x1 && y0 >= y1)
            B = (x0 >= x2 && y0 >= y2) ? k[0] : k[2];
        else
            B = (x1 >= x2 && y1 >= y2) ? k[1] : k[2];
        C = (k[0] != A && k[0] != B) ? k[0] : (k[1] != A && k[1] != B) ? k[1] : k[2];
        C2 = (prev[0] != A && prev[0] != B)   ? prev[0]
             : (prev[1] != A && prev[1] != B) ? prev[1]
                                              : prev[2];
        auto corner = [&](int c) {
            float ax = xy(A).x, ay = xy(A).y, bx = xy(B).x, by = xy(B).y;
            float cx = xy(c).x, cy = xy(c).y;
            return (ax == cx && by == cy) || (ay == cy && bx == cx);
        };
        if (!corner(C) || !corner(C2)) return false;
        Uint32 col = colorBits(vertices_[A].color);
        return col == colorBits(vertices_[B].color) && col == colorBits(vertices_[C].color) &&
               col == colorBits(vertices_[C2].color);
    }

    void viaSdl(const int* indices, int count) {
        SDL_RenderGeometry(renderer_, texture_, vertices_, count_, indices, count);
        queued_ = true;
    }

    void triangle(const int k[3]) {
        const SDL_Color c = vertices_[k[0]].color;
        bool uniform = colorBits(c) == colorBits(vertices_[k[1]].color) &&
                       colorBits(c) == colorBits(vertices_[k[2]].color);
        Point s[3], d[3];
        for (int i = 0; i < 3; ++i) {
            const SDL_Vertex& v = vertices_[k[i]];
            s[i] = {int(v.tex_coord.x * float(src_.w)), int(v.tex_coord.y * float(src_.h))};
            d[i] = {int(v.position.x) * (1 << kFpBits), int(v.position.y) * (1 << kFpBits)};
        }
        Triangle t;
        Setup setup = uniform ? setUp(s, d, src_, dst_, t) : Setup::NotOurs;
        if (setup == Setup::NotOurs) return viaSdl(k, 3);
        if (setup == Setup::Empty) return;
        if (queued_) SDL_RenderFlush(renderer_);
        queued_ = false;
        fill(t, src_, dst_, {c.r, c.g, c.b, c.a});
    }

    SDL_Renderer* renderer_;
    SDL_Texture* texture_;
    const SDL_Vertex* vertices_;
    int count_;
    const Source& src_;
    Target& dst_;
    bool queued_ = false;
};

bool plainView(SDL_Renderer* renderer, SDL_Surface* target, Target& out) {
    float sx = 0, sy = 0;
    SDL_RenderGetScale(renderer, &sx, &sy);
    SDL_Rect view{};
    SDL_RenderGetViewport(renderer, &view);
    if (sx != 1 || sy != 1 || view.x != 0 || view.y != 0 || view.w != target->w ||
        view.h != target->h)
        return false;
    out.clip = view;
    if (SDL_RenderIsClipEnabled(renderer)) {
        SDL_Rect clip{};
        SDL_RenderGetClipRect(renderer, &clip);
        out.clipEmpty = !SDL_IntersectRect(&view, &clip, &out.clip);
    }
    return true;
}

bool coordinatesInRange(const SDL_Vertex* vertices, int count) {
    for (int i = 0; i < count; ++i) {
        float x = vertices[i].position.x, y = vertices[i].position.y;
        if (!(std::fabs(x) < kMaxCoordinate && std::fabs(y) < kMaxCoordinate)) return false;
    }
    return true;
}

bool uvInRange(const SDL_Vertex* vertices, int count) {
    for (int i = 0; i < count; ++i) {
        float u = vertices[i].tex_coord.x, v = vertices[i].tex_coord.y;
        if (u < 0.0f || v < 0.0f || u > 1.0f || v > 1.0f) return false;
    }
    return true;
}

bool ourTexture(SDL_Texture* texture, Source& src) {
    Uint32 format = 0;
    int access = 0;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    if (!texture || SDL_QueryTexture(texture, &format, &access, &src.w, &src.h) != 0 ||
        access != SDL_TEXTUREACCESS_STREAMING || SDL_GetTextureBlendMode(texture, &blend) != 0 ||
        blend != SDL_BLENDMODE_BLEND || !channelShifts(format, src.shifts))
        return false;
    return true;
}

bool ourTarget(SDL_Renderer* renderer, SDL_Surface* target, Target& dst) {
    if (!target || SDL_MUSTLOCK(target) || SDL_GetRenderTarget(renderer) != nullptr ||
        !channelShifts(target->format->format, dst.shifts))
        return false;
    dst.pixels = static_cast<Uint8*>(target->pixels);
    dst.pitch = target->pitch;
    dst.w = target->w;
    dst.h = target->h;
    return plainView(renderer, target, dst);
}

} // namespace

void SdlSoftwareGeometry::draw(SDL_Renderer* renderer, SDL_Surface* target, SDL_Texture* texture,
                               const SDL_Vertex* vertices, int vertexCount, const int* indices,
                               int indexCount) {
    Source src;
    Target dst;
    // Other formats never occur in the game: SDL draws them.
    bool ours = indices && indexCount % 3 == 0 && vertexCount >= 3 &&
                ourTarget(renderer, target, dst) && ourTexture(texture, src) &&
                same<RgbaBytes>(src.shifts) && same<ArgbWords>(dst.shifts) &&
                coordinatesInRange(vertices, vertexCount);
    for (int i = 0; ours && i < indexCount; ++i)
        ours = indices[i] >= 0 && indices[i] < vertexCount;
    if (!ours) {
        SDL_RenderGeometry(renderer, texture, vertices, vertexCount, indices, indexCount);
        return;
    }
    if (!uvInRange(vertices, vertexCount)) return; // SDL refuses the whole call
    void* pixels = nullptr;
    if (SDL_LockTexture(texture, nullptr, &pixels, &src.pitch) != 0) {
        SDL_RenderGeometry(renderer, texture, vertices, vertexCount, indices, indexCount);
        return;
    }
    src.pixels = static_cast<const Uint8*>(pixels);
    // What is queued lands first, so the order of drawing stays.
    SDL_RenderFlush(renderer);
    Batch(renderer, texture, vertices, vertexCount, src, dst).run(indices, indexCount);
    SDL_UnlockTexture(texture);
}

} // namespace wm
