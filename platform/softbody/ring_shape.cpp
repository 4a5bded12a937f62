/*
 * Tests on a closed outline whose last point joins its first. They rest on the 2D cross product,
 * positive when the second vector lies counter-clockwise of the first.
 */
#include "platform/softbody/ring_shape.h"

#include <cmath>

namespace wm {

namespace {

float cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// Each segment's ends must lie strictly on opposite sides of the other's line, so edges that
// merely touch or overlap along one line do not count as crossing.
bool segmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    float d1 = cross(b - a, c - a), d2 = cross(b - a, d - a);
    float d3 = cross(d - c, a - c), d4 = cross(d - c, b - c);
    return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0)) && d1 != 0 && d2 != 0 && d3 != 0 &&
           d4 != 0;
}

} // namespace

float RingShape::area(const std::vector<Vec2>& ring) {
    float a = 0;
    for (std::size_t i = 0; i < ring.size(); ++i)
        a += cross(ring[i], ring[(i + 1) % ring.size()]);
    return a * 0.5f;
}

bool RingShape::isStarAround(Vec2 center, const std::vector<Vec2>& ring) {
    if (ring.size() < 3) return false;
    int winding = 0; // crossings of the ray from the centre along +x
    for (std::size_t i = 0; i < ring.size(); ++i) {
        Vec2 a = ring[i] - center, b = ring[(i + 1) % ring.size()] - center;
        if (cross(a, b) <= 0) return false;
        // A five-pointed star drawn in one stroke also turns the same way at every pair, but goes
        // round twice; this count tells it apart.
        if (a.y <= 0 && b.y > 0) ++winding;
    }
    return winding == 1;
}

bool RingShape::isSimple(const std::vector<Vec2>& ring) {
    std::size_t n = ring.size();
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue; // neighbours through the wrap
            if (segmentsCross(ring[i], ring[(i + 1) % n], ring[j], ring[(j + 1) % n])) return false;
        }
    return true;
}

} // namespace wm
