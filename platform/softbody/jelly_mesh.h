#pragma once
// Turns a soft body's outline into the triangle fan a MeshRenderer draws: the centre in the
// middle of the sprite, each outline point at its place on the sprite's rectangle.

#include "platform/render/mesh_renderer.h"

#include <vector>

namespace wm {

class JellySprite;

class JellyMesh {
public:
    static void build(const JellySprite& jelly, std::vector<MeshVertex>& vertices,
                      std::vector<int>& indices);
    // False when the body has no points yet (the renderer keeps drawing the plain sprite).
    static bool feed(const JellySprite& jelly, MeshRenderer& renderer);
};

} // namespace wm
