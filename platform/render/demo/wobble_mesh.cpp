/*
 * Rebuilds a fan of triangles around the object's position in each late update and hands it to the
 * MeshRenderer on the same object, which draws it. The ring takes its size from the sprite and the
 * object's scale.
 */
#include "platform/render/demo/wobble_mesh.h"

#include "platform/objects/game_object.h"
#include "platform/render/mesh_renderer.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/component_registry.h"

#include <cmath>

namespace wm {

WM_REGISTER_COMPONENT(WobbleMesh, [](auto& t) {
    t.field("points", &WobbleMesh::points);
    t.field("amplitude", &WobbleMesh::amplitude);
    t.field("speed", &WobbleMesh::speed);
})

void WobbleMesh::LateUpdate() {
    auto* mesh = gameObject().getComponent<MeshRenderer>();
    if (!mesh || !mesh->sprite || points < 3) return;
    elapsed_ += Runtime::current().clock().deltaTime();
    Vec2 centre = transform().position().xy();
    Vec2 half = mesh->sprite.worldSize() * 0.5f;
    Vec2 scale = transform().lossyScale();
    Vec2 pivot = mesh->sprite.pivot;
    std::vector<MeshVertex> vertices{{centre, pivot}};
    std::vector<int> indices;
    for (int i = 0; i < points; ++i) {
        float a = 2 * kPi * float(i) / float(points);
        // Squash and stretch: wider while lower, plus a ripple running round the rim.
        float squash = amplitude * std::sin(elapsed_ * speed);
        // The whole factor 3 gives three bumps that meet without a step where the ring closes.
        float ripple = 1 + amplitude * 0.5f * std::sin(3 * a + elapsed_ * speed * 1.7f);
        Vec2 dir{std::cos(a), std::sin(a)};
        Vec2 offset{dir.x * half.x * scale.x * (1 + squash) * ripple,
                    dir.y * half.y * scale.y * (1 - squash) * ripple};
        vertices.push_back({centre + offset, {0.5f + dir.x * 0.5f, 0.5f + dir.y * 0.5f}});
        // The centre is vertex 0 and the ring starts at 1. The modulo closes the ring: with 16
        // points the last triangle is 0, 16, 1.
        indices.insert(indices.end(), {0, 1 + i, 1 + (i + 1) % points});
    }
    mesh->setMesh(std::move(vertices), std::move(indices));
}

} // namespace wm
