/*
 * Checks and stores a triangle mesh in world units and draws the sprite over it, or the plain
 * sprite while no mesh is held. Positions become pixels only in draw(), so a stored mesh follows a
 * changing view without being set again.
 */
#include "platform/render/mesh_renderer.h"

#include "platform/core/log.h"
#include "platform/objects/game_object.h"
#include "platform/render/sprite_codec.h"
#include "platform/render/world_sprite.h"
#include "platform/scene/component_registry.h"

#include <cmath>

namespace wm {

WM_REGISTER_COMPONENT(MeshRenderer, [](auto& t) {
    t.field("sprite", &MeshRenderer::sprite);
    t.field("color", &MeshRenderer::color);
    registerRendererFields(t);
})

namespace {
bool finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}
} // namespace

bool MeshRenderer::setMesh(std::vector<MeshVertex> vertices, std::vector<int> indices) {
    bool ok = !vertices.empty() && !indices.empty() && indices.size() % 3 == 0;
    for (int i : indices)
        ok = ok && i >= 0 && std::size_t(i) < vertices.size();
    // One NaN or infinite position would spoil the bounds computed below, so the whole mesh is
    // refused.
    for (auto& v : vertices)
        ok = ok && finite(v.position) && finite(v.uv);
    if (!ok) {
        if (!warned_)
            Log::warning("{}: mesh of {} vertices and {} indices is not a list of triangles; "
                         "keeping the previous one",
                         gameObject().path(), vertices.size(), indices.size());
        warned_ = true;
        return false;
    }
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    // Starts from the first vertex, which the check above guarantees to exist; starting from zero
    // would stretch the box to the world's origin.
    meshBounds_ = {vertices_[0].position, vertices_[0].position};
    for (auto& v : vertices_) {
        meshBounds_.min = {std::min(meshBounds_.min.x, v.position.x),
                           std::min(meshBounds_.min.y, v.position.y)};
        meshBounds_.max = {std::max(meshBounds_.max.x, v.position.x),
                           std::max(meshBounds_.max.y, v.position.y)};
    }
    return true;
}

void MeshRenderer::clearMesh() {
    // hasMesh() looks at the indices, so emptying them brings back the plain sprite, and
    // meshBounds_ is not read again until a new mesh is set.
    vertices_.clear();
    indices_.clear();
}

Rect MeshRenderer::bounds() const {
    if (hasMesh()) return meshBounds_;
    return spriteWorldBounds(sprite, transform(), {});
}

void MeshRenderer::draw(RenderContext& context) {
    if (!sprite) return;
    if (!hasMesh()) {
        context.backend.drawSprite(sprite,
                                   placeSprite(sprite, transform(), context.view, {}, color));
        return;
    }
    // The buffer is a member so that its memory is reused from one frame to the next.
    scratch_.resize(vertices_.size());
    for (std::size_t i = 0; i < vertices_.size(); ++i)
        scratch_[i] = {context.view.toPixels(vertices_[i].position), vertices_[i].uv, color};
    context.backend.drawGeometry(sprite, scratch_, indices_);
}

} // namespace wm
