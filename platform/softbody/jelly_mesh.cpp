#include "platform/softbody/jelly_mesh.h"

#include "platform/softbody/jelly_sprite.h"

namespace wm {

void JellyMesh::build(const JellySprite& jelly, std::vector<MeshVertex>& vertices,
                      std::vector<int>& indices) {
    auto ring = jelly.ringWorld();
    const auto& uv = jelly.ringRestUV();
    vertices.clear();
    indices.clear();
    vertices.push_back({jelly.centerWorld(), {0.5f, 0.5f}});
    for (std::size_t i = 0; i < ring.size() && i < uv.size(); ++i)
        vertices.push_back({ring[i], uv[i]});
    int n = int(vertices.size()) - 1;
    for (int i = 1; i <= n; ++i) {
        indices.push_back(0);
        indices.push_back(i);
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
