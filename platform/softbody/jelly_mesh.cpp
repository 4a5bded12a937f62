/*
 * Copies a body's centre and outline in world space, flattens the copy when the body is pressed,
 * and joins it into triangles for the renderer. The press changes only what is drawn; the physics
 * points stay where they are.
 */
#include "platform/softbody/jelly_mesh.h"

#include "platform/softbody/jelly_sprite.h"

#include <algorithm>

namespace wm {

namespace {

// Flattens the outline towards its lowest point and widens it by half as much: a press.
void press(std::vector<Vec2>& ring, Vec2& centre, float amount) {
    if (amount <= 0 || ring.empty()) return;
    float floor = ring[0].y;
    for (Vec2 p : ring)
        floor = std::min(floor, p.y);
    auto squash = [&](Vec2 p) {
        // With amount 0.2, a point 1 to the right of the centre moves to 1.1, and one 2 above the
        // floor comes down to 1.6.
        return Vec2{centre.x + (p.x - centre.x) * (1 + amount * 0.5f),
                    floor + (p.y - floor) * (1 - amount)};
    };
    for (Vec2& p : ring)
        p = squash(p);
    centre = squash(centre);
}

} // namespace

void JellyMesh::build(const JellySprite& jelly, std::vector<MeshVertex>& vertices,
                      std::vector<int>& indices) {
    auto ring = jelly.ringWorld();
    Vec2 centre = jelly.centerWorld();
    press(ring, centre, jelly.pressSquash());
    const auto& uv = jelly.ringRestUV();
    vertices.clear();
    indices.clear();
    vertices.push_back({centre, {0.5f, 0.5f}});
    for (std::size_t i = 0; i < ring.size() && i < uv.size(); ++i)
        vertices.push_back({ring[i], uv[i]});
    int n = int(vertices.size()) - 1;
    for (int i = 1; i <= n; ++i) {
        indices.push_back(0);
        indices.push_back(i);
        // Wraps the last triangle round to the first outline point: with n = 8, i = 7 gives 8 and
        // i = 8 gives 1.
        indices.push_back(i % n + 1);
    }
}

bool JellyMesh::feed(const JellySprite& jelly, MeshRenderer& renderer) {
    if (!jelly.pointsReady()) return false;
    std::vector<MeshVertex> vertices;
    std::vector<int> indices;
    build(jelly, vertices, indices);
    return renderer.setMesh(std::move(vertices), std::move(indices));
}

} // namespace wm
