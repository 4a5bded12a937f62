/*
 * Records where the object has been and draws that path as a strip of triangles. prepare() has to
 * run before draw() in a frame: it drops old points, may record a new one, and sets the now_ and
 * head_ that draw() reads. draw() joins the recorded points to the live position, and buildStrip()
 * gives the path its width and colours.
 */
#include "platform/render/trail_renderer.h"

#include "platform/objects/game_object.h"
#include "platform/render/atlas_library.h"
#include "platform/render/sprite_codec.h"
#include "platform/scene/component_registry.h"

#include <algorithm>

namespace wm {

WM_REGISTER_COMPONENT(TrailRenderer, [](auto& t) {
    t.field("time", &TrailRenderer::time);
    t.field("width", &TrailRenderer::width);
    t.field("endWidth", &TrailRenderer::endWidth);
    t.field("startColor", &TrailRenderer::startColor);
    t.field("endColor", &TrailRenderer::endColor);
    t.field("minVertexDistance", &TrailRenderer::minVertexDistance);
    t.field("emitting", &TrailRenderer::emitting);
    t.field("maxPoints", &TrailRenderer::maxPoints);
    t.field("material", &TrailRenderer::material);
    registerRendererFields(t);
})

void TrailRenderer::prepare(double gameTime) {
    now_ = gameTime;
    // Points are oldest first, so expiry stops at the first one young enough. It runs even when
    // not emitting, so a stopped trail still fades away.
    while (!points_.empty() && now_ - points_.front().time > double(time))
        points_.pop_front();
    head_.reset();
    if (!emitting) return;
    Vec2 here = transform().position().xy();
    if (points_.empty() || Vec2::distance(points_.back().position, here) >= minVertexDistance)
        points_.push_back({here, now_});
    // The cap covers recorded points only; draw() may add the live position as one more.
    if (maxPoints > 0)
        while (points_.size() > std::size_t(maxPoints))
            points_.pop_front();
    head_ = here;
}

Rect TrailRenderer::bounds() const {
    Vec2 here = transform().position().xy();
    Rect r{here, here};
    for (auto& p : points_) {
        r.min = {std::min(r.min.x, p.position.x), std::min(r.min.y, p.position.y)};
        r.max = {std::max(r.max.x, p.position.x), std::max(r.max.y, p.position.y)};
    }
    float half = std::max(width, endWidth.value_or(width)) / 2;
    return {r.min - Vec2{half, half}, r.max + Vec2{half, half}};
}

void TrailRenderer::draw(RenderContext& context) {
    path_.assign(points_.begin(), points_.end());
    // Leaves out the head when it was just recorded, as it would add a segment of no length.
    if (head_ && (path_.empty() || path_.back().position != *head_))
        path_.push_back({*head_, now_});
    if (path_.size() < 2) return;
    buildStrip(path_, context.view);
    context.backend.drawGeometry(material ? material : AtlasLibrary::white(), vertices_, indices_);
}

void TrailRenderer::buildStrip(const std::vector<Point>& path, const ViewTransform& view) {
    vertices_.clear();
    indices_.clear();
    float life = std::max(1e-4f, time);
    std::size_t n = path.size();
    for (std::size_t i = 0; i < n; ++i) {
        // An end point stands in for its missing neighbour, so its direction comes from a single
        // segment.
        Vec2 before = path[i > 0 ? i - 1 : i].position,
             after = path[i + 1 < n ? i + 1 : i].position;
        Vec2 along = (after - before).normalized();
        Vec2 side{-along.y, along.x};
        // Age sets the blend, not distance: with time 5, a point 2.5 seconds old gets 0.5, so
        // widths 0.1 and 0.3 give 0.2, which is 0.1 to either side.
        float f = clamp01(float(now_ - path[i].time) / life);
        float w = lerp(width, endWidth.value_or(width), f) / 2;
        Color c = Color::lerp(startColor, endColor, f);
        // The division is sound because draw() returns early on fewer than two points.
        float u = float(i) / float(n - 1);
        vertices_.push_back({view.toPixels(path[i].position + side * w), {u, 1}, c});
        vertices_.push_back({view.toPixels(path[i].position - side * w), {u, 0}, c});
        if (i + 1 < n) {
            // There are two vertices per point: for i = 1 the triangles are 2, 3, 4 and 3, 5, 4,
            // joining points 1 and 2.
            int a = int(2 * i);
            indices_.insert(indices_.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
        }
    }
}

} // namespace wm
