/*
 * Draws a sprite as a grid bent along a circular arc whose foot stays fixed. Start() notes where
 * the target stands; from then on bend() measures how far it has moved, arc() turns that into a
 * curvature and a length, and pointWorld() maps sprite coordinates onto the arc. LateUpdate()
 * recomputes the whole grid each frame, so no pose is kept between frames.
 */
#include "platform/softbody/rooted_jelly.h"

#include "platform/core/log.h"
#include "platform/objects/game_object.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/component_registry.h"

#include <algorithm>
#include <cmath>

namespace wm {

WM_REGISTER_COMPONENT(RootedJelly, [](auto& t) {
    t.field("size", &RootedJelly::size);
    t.field("target", &RootedJelly::target);
    t.field("columns", &RootedJelly::columns);
    t.field("rows", &RootedJelly::rows);
    t.field("maxLean", &RootedJelly::maxLean);
    t.field("maxStretch", &RootedJelly::maxStretch);
})

void RootedJelly::validate() {
    auto usable = [](float v) { return std::isfinite(v) && v > 0; };
    if (!usable(size.x) || !usable(size.y)) {
        Log::warning("{}: RootedJelly size is not usable; using 2 x 3", gameObject().dataOrigin());
        size = {2, 3};
    }
    // LateUpdate() divides by both counts, so neither may be 0; the upper bounds cap the grid at
    // 33 x 65 vertices.
    columns = std::clamp(columns, 1, 32);
    rows = std::clamp(rows, 1, 64);
    // Keeping the lean under 180 degrees keeps the half turn in arc() under 90, and a stretch of
    // at most 0.9 leaves the chord at least a tenth, so the arc's length stays positive.
    if (!std::isfinite(maxLean) || maxLean < 0 || maxLean > 170) maxLean = 75;
    if (!std::isfinite(maxStretch) || maxStretch < 0 || maxStretch > 0.9f) maxStretch = 0.2f;
}

void RootedJelly::Start() {
    validate();
    mesh_ = gameObject().getComponent<MeshRenderer>();
    // Set before the target is looked up, so that a jelly without one is still drawn.
    started_ = true;
    auto* t = transform().find(target);
    if (!t) {
        Log::warning("'{}': RootedJelly has no '{}'; drawn straight", gameObject().path(), target);
        return;
    }
    target_ = Ref<GameObject>(&t->gameObject());
    // Kept in local units so the rest place moves, turns and scales with the object, and only the
    // target's own motion bends the jelly.
    restLocal_ = transform().inverseTransformPoint(t->position().xy());
}

Vec2 RootedJelly::height() const {
    return transform().transformPoint({0, size.y}) - transform().transformPoint({0, 0});
}

Vec2 RootedJelly::bend() const {
    auto t = target_.lock();
    // A zero offset gives arc() no turn and the rest length, which draws the sprite upright.
    if (!t || t->isDestroyed()) return {};
    Vec2 way = t->transform().position().xy() - transform().transformPoint(restLocal_);
    return std::isfinite(way.x) && std::isfinite(way.y) ? way : Vec2{};
}

namespace {

float signedAngle(Vec2 from, Vec2 to) { // radians, positive clockwise
    return std::atan2(from.x * to.y - from.y * to.x, from.x * to.x + from.y * to.y) * -1.0f;
}

} // namespace

RootedJelly::Arc RootedJelly::arc() const {
    float h = height().length();
    Vec2 base = transform().transformPoint({0, 0});
    Vec2 rest = transform().transformPoint(restLocal_) - base;
    Vec2 now = rest + bend();
    float restLength = rest.length();
    if (h <= 0 || restLength <= 1e-5f || now.length() <= 1e-5f) return {0, h};
    // The chord from the foot to the target leans half as far as the arc's end turns.
    float limit = maxLean * kPi / 180;
    // Example with height 3: a target resting at (0, 2) above the foot and now at (2, 2) is 45
    // degrees off, so the turn would be 90 and is held to 75. The chord ratio 1.41 is held to 1.2,
    // and the length becomes 3 x 1.2 x 1.075 = 3.87.
    float turn = std::clamp(2 * signedAngle(rest, now), -limit, limit);
    float chord = std::clamp(now.length() / restLength, 1 - maxStretch, 1 + maxStretch);
    float half = turn / 2;
    // Ratio of an arc to its chord; near zero it tends to 1, which is used directly to avoid 0 /
    // 0.
    float arcShare = std::fabs(half) > 1e-4f ? half / std::sin(half) : 1.0f;
    float length = h * chord * arcShare;
    return {turn / length, length};
}

float RootedJelly::lean() const {
    Arc a = arc();
    return a.curvature * a.length * 180 / kPi;
}

Vec2 RootedJelly::pointWorld(Vec2 uv) const {
    Vec2 up = height();
    float h = up.length();
    // With no height there is no upward direction to divide out, so the point goes through the
    // plain transform.
    if (h <= 0) return transform().transformPoint({(uv.x - 0.5f) * size.x, uv.y * size.y});
    Vec2 along = up / h, across{along.y, -along.x};
    float width =
        (transform().transformPoint({size.x, 0}) - transform().transformPoint({0, 0})).length();
    Arc a = arc();
    float s = uv.y * a.length, k = a.curvature, side = (uv.x - 0.5f) * width;
    Vec2 base = transform().transformPoint({0, 0});
    // An even arc: straight up when it does not lean, the normal turning with the middle line.
    float turn = k * s;
    // The arc's radius is 1 / k, so an almost straight jelly needs its own branch.
    Vec2 middle = std::fabs(k) > 1e-6f
                      ? across * ((1 - std::cos(turn)) / k) + along * (std::sin(turn) / k)
                      : along * s;
    Vec2 normal = across * std::cos(turn) - along * std::sin(turn);
    return base + middle + normal * side;
}

Vec2 RootedJelly::tipWorld() const {
    return pointWorld({0.5f, 1});
}

void RootedJelly::LateUpdate() {
    // Until Start() has run, the grid counts have not been clamped.
    if (!started_) return;
    auto mesh = mesh_.lock();
    if (!mesh || mesh->isDestroyed()) return;
    std::vector<MeshVertex> vertices;
    std::vector<int> indices;
    int across = columns + 1;
    vertices.reserve(std::size_t(across * (rows + 1)));
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c <= columns; ++c) {
            Vec2 uv{float(c) / float(columns), float(r) / float(rows)};
            vertices.push_back({pointWorld(uv), uv});
        }
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            // Corners run bottom-left, bottom-right, then the two above. With 4 columns the first
            // cell is 0, 1, 5, 6 and gives triangles 0-1-6 and 0-6-5, both counter-clockwise on
            // the sprite.
            int a = r * across + c, b = a + 1, d = a + across, e = d + 1;
            indices.insert(indices.end(), {a, b, e, a, e, d});
        }
    mesh->setMesh(std::move(vertices), std::move(indices));
}

} // namespace wm
