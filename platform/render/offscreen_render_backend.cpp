/*
 * Makes an SDL surface in memory and a software renderer that draws into it, and owns both until
 * destruction. The constructor is private, so an object comes from create(), which returns one
 * only when both exist.
 */
#include "platform/render/offscreen_render_backend.h"

#include "platform/core/log.h"

#include <SDL.h>

namespace wm {

std::unique_ptr<OffscreenRenderBackend> OffscreenRenderBackend::create(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::error("an offscreen frame of {}x{} pixels cannot exist", width, height);
        return nullptr;
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    // A null surface also leaves the renderer null, so this one check covers both failures.
    if (!renderer) {
        Log::error("cannot make an offscreen renderer: {}", SDL_GetError());
        if (surface) SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<OffscreenRenderBackend>(new OffscreenRenderBackend(surface, renderer));
}

OffscreenRenderBackend::OffscreenRenderBackend(SDL_Surface* surface, SDL_Renderer* renderer)
    : SdlRenderBackend(renderer), surface_(surface) {}

OffscreenRenderBackend::~OffscreenRenderBackend() {
    // The textures belong to the renderer: free them first.
    releaseTextures();
    // The renderer draws into the surface, so it goes first.
    SDL_DestroyRenderer(sdlRenderer());
    SDL_FreeSurface(surface_);
}

} // namespace wm
