#pragma once
// The SDL textures of one renderer, made from our Textures on first use and again when a
// Texture's pixels change; once uploaded, a Texture that can read its pixels again lets them go.
// Entries of freed Textures are dropped on the next lookup after any Texture died.

#include "platform/render/texture.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace wm {

class SdlTextureCache {
public:
    // On the software renderer, atlas pages decoded on workers get their surfaces' memory made
    // ready there (SdlMemoryPool::prepare), while this cache lives.
    explicit SdlTextureCache(SDL_Renderer* renderer);
    ~SdlTextureCache();
    SdlTextureCache(const SdlTextureCache&) = delete;
    SdlTextureCache& operator=(const SdlTextureCache&) = delete;

    // Null (warned once per texture) when the renderer cannot take it.
    SDL_Texture* get(const std::shared_ptr<Texture>& texture);
    // The texture with every pixel white and its alpha kept: a mask's coverage.
    SDL_Texture* silhouette(const std::shared_ptr<Texture>& texture);
    void clear();
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::weak_ptr<Texture> owner;
        std::uint32_t version = 0, silhouetteVersion = 0;
        SDL_Texture* texture = nullptr;
        SDL_Texture* silhouette = nullptr;
        bool failed = false;
    };
    Entry& entry(const std::shared_ptr<Texture>& texture);
    SDL_Texture* upload(const Image& image, const std::string& name, bool& failed);
    void prune();

    SDL_Renderer* renderer_;
    bool preparesPages_ = false;
    std::unordered_map<std::uint64_t, Entry> entries_;
    std::uint64_t lastId_ = 0;
    std::uint32_t lastVersion_ = 0;
    std::uint64_t seenDestroyed_ = 0;
    SDL_Texture* lastTexture_ = nullptr;
};

} // namespace wm
