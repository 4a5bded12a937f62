#pragma once
// A back end that draws into memory with SDL's software renderer: headless runs, screenshots,
// tests and benchmarks. Needs no video driver.

#include "platform/render/sdl_render_backend.h"

#include <memory>

struct SDL_Surface;

namespace wm {

class OffscreenRenderBackend final : public SdlRenderBackend {
public:
    // Null, with the reason logged, when SDL cannot make the surface or renderer.
    static std::unique_ptr<OffscreenRenderBackend> create(int width, int height);
    ~OffscreenRenderBackend() override;

protected:
    SDL_Surface* drawingSurface() const override { return surface_; }

private:
    OffscreenRenderBackend(SDL_Surface* surface, SDL_Renderer* renderer);
    SDL_Surface* surface_;
};

} // namespace wm
