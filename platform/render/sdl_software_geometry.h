#pragma once
// SDL_RenderGeometry for SDL 2's software renderer, with the same pixels in about half the
// time: triangles of one colour from a streaming RGBA texture in BLEND mode are drawn straight
// into the renderer's ARGB surface with the arithmetic of SDL's own triangle blitter (edge
// functions, top-left rule, fixed-point texture coordinates, blend and modulation rounding),
// stepped per span instead of dividing per pixel. SDL keeps everything else: the rectangles it
// turns into copies, tinted gradients, render targets, scaled views and huge coordinates.

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;

namespace wm {

class SdlSoftwareGeometry {
public:
    // As SDL_RenderGeometry(renderer, texture, ...). `target` is the surface the renderer draws
    // into while no render target is set; null sends every triangle through SDL.
    static void draw(SDL_Renderer* renderer, SDL_Surface* target, SDL_Texture* texture,
                     const SDL_Vertex* vertices, int vertexCount, const int* indices,
                     int indexCount);
};

} // namespace wm
