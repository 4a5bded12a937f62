#pragma once
// Draws a sprite as a mesh of triangles: the soft body feeds it its centre and ring points
// every frame, so the picture squashes and wobbles with the body. Until a mesh is set it draws
// the sprite as a plain quad at its transform.

#include "platform/render/renderer.h"
#include "platform/render/sprite.h"

#include <vector>

namespace wm {

struct MeshVertex {
    Vec2 position; // world units
    Vec2 uv;       // 0..1 over the sprite, origin bottom-left
};

class MeshRenderer : public Renderer {
public:
    Sprite sprite;
    Color color = Color::white();

    // Replaces the mesh; false (one warning per renderer, the previous mesh kept) when the
    // indices are not whole triangles over the vertices or a value is not finite.
    bool setMesh(std::vector<MeshVertex> vertices, std::vector<int> indices);
    void clearMesh();
    bool hasMesh() const { return !indices_.empty(); }
    const std::vector<MeshVertex>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }

    Rect bounds() const override;
    void draw(RenderContext& context) override;

private:
    std::vector<MeshVertex> vertices_;
    std::vector<int> indices_;
    Rect meshBounds_{};
    std::vector<Vertex> scratch_;
    bool warned_ = false;
};

} // namespace wm
