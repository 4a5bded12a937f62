#pragma once
// A ribbon left behind by a moving object: while emitting, the object's position is recorded
// once it has moved minVertexDistance, and each point fades out of the trail `time` seconds
// later. Colour and width run from start (at the object) to end (the oldest point), and are read
// when drawing, so recolouring changes the whole trail at once. A long `time` (a painted stroke)
// keeps every point until clear(), up to maxPoints.

#include "platform/render/renderer.h"
#include "platform/render/sprite.h"

#include <deque>
#include <optional>
#include <vector>

namespace wm {

class TrailRenderer : public Renderer {
public:
    float time = 5;                // seconds a point stays
    float width = 0.1f;            // world units, at the object
    std::optional<float> endWidth; // world units, at the oldest point; none keeps `width`
    Color startColor = Color::white(), endColor = Color::white();
    float minVertexDistance = 0.1f; // world units
    bool emitting = true;
    // Most points kept; past it the oldest go first, so a stroke that never ends stays cheap to
    // draw. 0: no limit.
    int maxPoints = 0;
    Sprite material; // stretched along the trail; plain colour when empty

    void clear() { points_.clear(); }
    std::size_t pointCount() const { return points_.size(); }

    void prepare(double gameTime) override;
    Rect bounds() const override;
    void draw(RenderContext& context) override;

private:
    struct Point {
        Vec2 position; // world units
        double time;   // game seconds when recorded
    };
    void buildStrip(const std::vector<Point>& path, const ViewTransform& view);

    std::deque<Point> points_; // oldest first
    std::optional<Vec2> head_; // where the object is now, while emitting
    double now_ = 0;
    std::vector<Point> path_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
};

} // namespace wm
