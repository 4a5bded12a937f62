/*
 * Tests outlines for use as convex shapes and cuts long ones into fans. The checks in problem()
 * run from cheap to subtle, and the later ones rely on finite points and edges of real length.
 * split() expects an outline that has passed.
 */
#include "platform/physics/polygon_check.h"

#include <algorithm>
#include <cmath>

namespace wm {

namespace {
float cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}
} // namespace

float PolygonCheck::signedArea(const std::vector<Vec2>& o) {
    float a = 0;
    // Sums the cross products of neighbouring points: the unit square gives 0 + 1 + 1 + 0, halved
    // to 1.
    for (std::size_t i = 0; i < o.size(); ++i)
        a += cross(o[i], o[(i + 1) % o.size()]);
    return a * 0.5f;
}

void PolygonCheck::makeCounterClockwise(std::vector<Vec2>& o) {
    if (signedArea(o) < 0) std::reverse(o.begin(), o.end());
}

std::string PolygonCheck::problem(const std::vector<Vec2>& o) {
    if (o.size() < 3) return "a polygon needs at least 3 points";
    for (auto& p : o)
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return "a point is not finite";
    std::size_t n = o.size();
    for (std::size_t i = 0; i < n; ++i)
        if ((o[(i + 1) % n] - o[i]).length() < kMinEdge) return "two points (almost) coincide";
    float area = signedArea(o);
    if (std::fabs(area) < kMinArea) return "the polygon has no area";
    // Lets both windings pass the same test. Scaling by the edge lengths makes the tolerance
    // depend on the angle, not the size.
    float sense = area > 0 ? 1.0f : -1.0f;
    for (std::size_t i = 0; i < n; ++i) {
        Vec2 e1 = o[(i + 1) % n] - o[i], e2 = o[(i + 2) % n] - o[(i + 1) % n];
        // Straight runs are fine; a turn against the winding is a dent.
        if (cross(e1, e2) * sense < -1e-6f * e1.length() * e2.length())
            return "the polygon is not convex";
    }
    // A convex turn at every corner can still wind round twice.
    float turned = 0;
    for (std::size_t i = 0; i < n; ++i) {
        Vec2 e1 = o[(i + 1) % n] - o[i], e2 = o[(i + 2) % n] - o[(i + 1) % n];
        // Adds up the signed turns: a square makes 2 pi, a five-pointed star 4 pi.
        turned += std::atan2(cross(e1, e2), Vec2::dot(e1, e2));
    }
    if (std::fabs(std::fabs(turned) - 2 * kPi) > 0.01f) return "the polygon crosses itself";
    return {};
}

std::vector<std::vector<Vec2>> PolygonCheck::split(const std::vector<Vec2>& o, int maxVertices) {
    std::vector<std::vector<Vec2>> pieces;
    if (int(o.size()) <= maxVertices) {
        pieces.push_back(o);
        return pieces;
    }
    std::size_t start = 1;
    while (start + 1 < o.size()) {
        std::vector<Vec2> piece{o[0]};
        // Twelve points with a limit of 8 give 0..7, then 0 with 7..11. Pieces share an edge, and
        // maxVertices must be at least 3 for start to advance.
        std::size_t end = std::min(o.size() - 1, start + std::size_t(maxVertices) - 2);
        for (std::size_t i = start; i <= end; ++i)
            piece.push_back(o[i]);
        pieces.push_back(std::move(piece));
        start = end;
    }
    return pieces;
}

} // namespace wm
