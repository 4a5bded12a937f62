/*
 * Works out the ring from the sprite's half-size: a circle radius, centres spaced evenly along an
 * inset ellipse, texture coordinates and the enclosed area. Radius and spacing depend on each
 * other, so the radius is settled first and the points are placed afterwards. Texture coordinates
 * are taken before the turn, while the offsets still line up with the sprite's own axes.
 */
#include "platform/softbody/jelly_rest_shape.h"

#include "platform/softbody/ring_shape.h"

#include <algorithm>
#include <cmath>

namespace wm {

JellyRestShape JellyRestShape::make(Vec2 half, int pointCount, float radiusShare,
                                    float rotationDegrees) {
    JellyRestShape s;
    s.half = {std::max(1e-3f, half.x), std::max(1e-3f, half.y)};
    float smaller = std::min(s.half.x, s.half.y);
    float limit = 0.45f * smaller;
    s.radius = std::min(limit, std::max(0.01f, radiusShare * smaller));
    // Neighbouring ring circles overlap, so a finger on the rim always finds a point.
    for (int pass = 0; pass < 2; ++pass) {
        // A larger radius shrinks the ellipse and so the gaps, which is why the second pass
        // measures again.
        auto c = centres(s.half, s.radius, pointCount);
        float gap = 0;
        for (std::size_t i = 0; i < c.size(); ++i)
            gap = std::max(gap, Vec2::distance(c[i], c[(i + 1) % c.size()]));
        // Two radii of 0.55 gap span 1.1 gaps, unless the limit cuts them short. The radius never
        // drops between passes.
        s.radius = std::min(limit, std::max(s.radius, 0.55f * gap));
    }
    s.offsets = centres(s.half, s.radius, pointCount);
    for (auto& c : s.offsets) {
        Vec2 edge = c + c.normalized() * s.radius;
        s.uv.push_back({0.5f + edge.x / (2 * s.half.x), 0.5f + edge.y / (2 * s.half.y)});
    }
    for (auto& o : s.offsets)
        o = rotateDegrees(o, rotationDegrees);
    s.area = RingShape::area(s.offsets);
    return s;
}

std::vector<Vec2> JellyRestShape::centres(Vec2 half, float radius, int pointCount) {
    Vec2 axes{std::max(1e-3f, half.x - radius), std::max(1e-3f, half.y - radius)};
    constexpr int kSamples = 720;
    // Distance along the ellipse up to each sample. Equal steps of angle would bunch the points at
    // the ends of a stretched body.
    std::vector<float> length(kSamples + 1, 0);
    auto at = [&](int k) {
        float a = 2 * kPi * float(k) / kSamples;
        return Vec2{axes.x * std::cos(a), axes.y * std::sin(a)};
    };
    for (int k = 1; k <= kSamples; ++k)
        length[std::size_t(k)] = length[std::size_t(k - 1)] + Vec2::distance(at(k - 1), at(k));
    std::vector<Vec2> out;
    // Not reset per point: the wanted distance only grows, so one sweep serves them all.
    int k = 0;
    for (int i = 0; i < pointCount; ++i) {
        float want = length.back() * float(i) / float(pointCount);
        while (k < kSamples && length[std::size_t(k + 1)] < want)
            ++k;
        float span = length[std::size_t(k + 1)] - length[std::size_t(k)];
        float t = span > 0 ? (want - length[std::size_t(k)]) / span : 0;
        out.push_back(Vec2::lerp(at(k), at(k + 1), t));
    }
    return out;
}

} // namespace wm
