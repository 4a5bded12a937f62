/*
 * Keeps one SDL copy of each Texture, keyed by its id, and makes it again when the Texture's
 * version moves on. get() and silhouette() find or add an entry, compare versions and let upload()
 * turn the Image into an SDL texture. Entries hold weak references, so prune() can find those
 * whose Texture has died and destroy their SDL textures. The last get() result is remembered for a
 * shortcut, so code that destroys that texture must also reset or replace the remembered one.
 */
#include "platform/render/sdl_texture_cache.h"

#include "platform/core/log.h"
#include "platform/render/atlas_library.h"
#include "platform/render/sdl_memory_pool.h"

#include <SDL.h>

namespace wm {

namespace {
void destroy(SDL_Texture*& t) {
    if (t) SDL_DestroyTexture(t);
    // Nulled through the reference, so a failed or dropped texture is never handed out or
    // destroyed twice.
    t = nullptr;
}

// On SDL's software renderer a streaming texture is the same surface as a static one, with the
// same pixels, but it can be read in place (SdlSoftwareGeometry draws from it).
bool softwareStreaming(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE))
        return false;
    for (Uint32 i = 0; i < info.num_texture_formats; ++i)
        if (info.texture_formats[i] == SDL_PIXELFORMAT_RGBA32) return true;
    return false;
}

SDL_Texture* streamingCopy(SDL_Renderer* renderer, const Image& image) {
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32,
                                       SDL_TEXTUREACCESS_STREAMING, image.width(), image.height());
    if (t && SDL_UpdateTexture(t, nullptr, image.data(), image.pitch()) != 0) destroy(t);
    return t;
}

// The surface SDL_CreateTexture makes for an RGBA page: four bytes a pixel, rows unpadded.
void prepareSurface(int width, int height) {
    // Widened before multiplying, so the product is not computed in int: a 2048x2048 page asks for
    // 16,777,216 bytes.
    SdlMemoryPool::instance().prepare(std::size_t(width) * std::size_t(height) * 4);
}
} // namespace

SdlTextureCache::SdlTextureCache(SDL_Renderer* renderer) : renderer_(renderer) {
    preparesPages_ = SdlMemoryPool::installed() && softwareStreaming(renderer_);
    if (preparesPages_) AtlasLibrary::setPageDecoded(prepareSurface);
}

SdlTextureCache::~SdlTextureCache() {
    if (preparesPages_) AtlasLibrary::setPageDecoded(nullptr);
    // The renderer must still be alive here: SDL_DestroyRenderer frees its own textures, and
    // destroying them afterwards would touch freed memory.
    clear();
}

SdlTextureCache::Entry& SdlTextureCache::entry(const std::shared_ptr<Texture>& texture) {
    auto it = entries_.find(texture->id());
    if (it != entries_.end()) return it->second;
    prune();
    // A new entry has version 0 while a Texture starts at 1, so the first comparison leads to an
    // upload.
    Entry& e = entries_[texture->id()];
    e.owner = texture;
    return e;
}

SDL_Texture* SdlTextureCache::upload(const Image& image, const std::string& name, bool& failed) {
    if (image.empty()) return nullptr;
    SDL_Texture* t = nullptr;
    if (softwareStreaming(renderer_)) {
        t = streamingCopy(renderer_, image);
    } else {
        // The surface only borrows the image's pixels, and the texture copies them, so freeing the
        // surface leaves the image intact.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.data()),
                                                            image.width(), image.height(), 32,
                                                            image.pitch(), SDL_PIXELFORMAT_RGBA32);
        t = s ? SDL_CreateTextureFromSurface(renderer_, s) : nullptr;
        if (s) SDL_FreeSurface(s);
    }
    if (!t) {
        if (!failed)
            Log::warning("texture '{}' ({}x{}) cannot be drawn: {}", name, image.width(),
                         image.height(), SDL_GetError());
        failed = true;
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

SDL_Texture* SdlTextureCache::get(const std::shared_ptr<Texture>& texture) {
    if (!texture) return nullptr;
    // A scene left behind frees its atlases: drop their copies here too.
    if (Texture::destroyedCount() != seenDestroyed_) prune();
    // Most draws repeat the previous atlas: skip the lookup.
    if (texture->id() == lastId_ && texture->version() == lastVersion_) return lastTexture_;
    Entry& e = entry(texture);
    if (e.version != texture->version()) {
        destroy(e.texture);
        // Recorded before the upload, so a texture that failed stays null without another try
        // until its version changes.
        e.version = texture->version();
        e.texture = upload(texture->image(), texture->name(), e.failed);
        if (e.texture) texture->releasePixels(); // the renderer keeps its own copy
    }
    lastId_ = texture->id();
    lastVersion_ = e.version;
    lastTexture_ = e.texture;
    return e.texture;
}

SDL_Texture* SdlTextureCache::silhouette(const std::shared_ptr<Texture>& texture) {
    if (!texture) return nullptr;
    Entry& e = entry(texture);
    if (e.silhouetteVersion != texture->version()) {
        destroy(e.silhouette);
        e.silhouetteVersion = texture->version();
        // image() may read released pixels back in; only those fetched for this silhouette are
        // dropped again, while pixels held before stay.
        bool held = texture->holdsPixels();
        e.silhouette = upload(texture->image().silhouette(), texture->name(), e.failed);
        if (!held) texture->releasePixels();
    }
    return e.silhouette;
}

void SdlTextureCache::prune() {
    seenDestroyed_ = Texture::destroyedCount();
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.owner.expired()) {
            destroy(it->second.texture);
            destroy(it->second.silhouette);
            // Ids start at 1, so 0 matches no Texture and the shortcut in get() cannot return the
            // destroyed copy.
            if (it->first == lastId_) lastId_ = 0, lastTexture_ = nullptr;
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlTextureCache::clear() {
    for (auto& [id, e] : entries_) {
        destroy(e.texture);
        destroy(e.silhouette);
    }
    entries_.clear();
    lastId_ = 0;
    lastTexture_ = nullptr;
}

} // namespace wm
