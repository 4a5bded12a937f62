/*
 * Keeps the loaded atlases by name and resolves sprite references against them. A bulk load
 * decodes the manifests in parallel and registers the results one after another on the calling
 * thread; a lookup made before any load triggers it for the default folder. Failed manifests are
 * remembered so that the one warning per missing reference can say why.
 */
#include "platform/render/atlas_library.h"

#include "platform/core/log.h"
#include "platform/core/resources.h"

#include <algorithm>
#include <chrono>
#include <future>

namespace wm {

AtlasLibrary& AtlasLibrary::instance() {
    static AtlasLibrary library;
    return library;
}

AtlasLibrary::LoadStats AtlasLibrary::loadAll(const std::filesystem::path& dir) {
    // Set before anything can fail, so a missing folder is reported once and not searched again at
    // each lookup; clear() lifts this.
    loaded_ = true;
    LoadStats stats;
    auto start = std::chrono::steady_clock::now();
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) {
        Log::warning("no atlas folder {}: every sprite shows a placeholder", dir.string());
        return stats;
    }
    std::vector<std::filesystem::path> manifests;
    for (auto& e : std::filesystem::directory_iterator(dir, ec))
        if (e.path().extension() == ".json") manifests.push_back(e.path());
    // Directory order is unspecified. Sorting fixes the order of the warnings and, if two
    // manifests carry the same atlas name, which one wins: the later.
    std::sort(manifests.begin(), manifests.end());
    // Decoding the pages is most of the start-up time; they are independent files. Warnings are
    // logged here, in file order, because log listeners expect the main thread.
    std::vector<std::future<Atlas::Loaded>> pending;
    for (auto& m : manifests)
        pending.push_back(std::async(std::launch::async, [m] {
            auto loaded = Atlas::read(m);
            Image::endWorkerThread();
            return loaded;
        }));
    for (std::size_t i = 0; i < manifests.size(); ++i) {
        // Waits for this manifest even if later ones are done, which keeps results in sorted
        // order.
        auto loaded = pending[i].get();
        for (auto& w : loaded.warnings)
            Log::warning("{}", w);
        auto& atlas = loaded.atlas;
        if (!atlas) {
            // Filed under the file name, since a manifest that could not be read has no atlas name
            // to offer.
            failedManifests_.insert(manifests[i].stem().string());
            continue;
        }
        ++stats.atlases;
        // Counted before add() takes the pointer away.
        stats.sprites += int(atlas->spriteCount());
        add(std::move(atlas));
    }
    stats.milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    Log::info("loaded {} atlases with {} sprites in {:.1f} ms", stats.atlases, stats.sprites,
              stats.milliseconds);
    return stats;
}

void AtlasLibrary::add(std::shared_ptr<Atlas> atlas) {
    if (!atlas) return;
    // An atlas that arrives after its manifest failed must no longer be reported as not loaded.
    failedManifests_.erase(atlas->name());
    atlases_[atlas->name()] = std::move(atlas);
}

void AtlasLibrary::clear() {
    atlases_.clear();
    failedManifests_.clear();
    warned_.clear();
    loaded_ = false;
}

void AtlasLibrary::ensureLoaded() {
    if (!loaded_) loadAll(Resources::root() / "atlases");
}

// Splits at the first slash, so "ui/icons/gear" asks atlas "ui" for "icons/gear". A bare name goes
// through the atlases in name order and takes the first match.
std::optional<Sprite> AtlasLibrary::find(const std::string& reference) {
    ensureLoaded();
    auto slash = reference.find('/');
    if (slash != std::string::npos) {
        auto it = atlases_.find(reference.substr(0, slash));
        if (it == atlases_.end()) return std::nullopt;
        return it->second->sprite(reference.substr(slash + 1));
    }
    for (auto& [name, atlas] : atlases_)
        if (auto s = atlas->sprite(reference)) return s;
    return std::nullopt;
}

// Does not load anything itself; it relies on find() having run just before.
std::string AtlasLibrary::whyMissing(const std::string& reference) const {
    auto slash = reference.find('/');
    if (slash == std::string::npos) return "no atlas has a sprite of that name";
    std::string atlasName = reference.substr(0, slash);
    if (failedManifests_.count(atlasName)) return "atlas '" + atlasName + "' did not load";
    if (!atlases_.count(atlasName)) return "there is no atlas '" + atlasName + "'";
    return "atlas '" + atlasName + "' has no such sprite";
}

Sprite AtlasLibrary::sprite(const std::string& reference) {
    if (auto s = find(reference)) return *s;
    // insert reports true for a new entry only, which limits the warning to the first miss of each
    // reference.
    if (warned_.insert(reference).second)
        Log::warning("sprite '{}' not found ({}); drawing a placeholder", reference,
                     whyMissing(reference));
    // A copy, so the shared placeholder keeps its own name while this one carries the missing
    // reference.
    Sprite s = placeholder();
    s.name = reference;
    return s;
}

// The pointer is borrowed: clear(), or adding another atlas of that name, can end its life.
const Atlas* AtlasLibrary::atlas(const std::string& name) {
    ensureLoaded();
    auto it = atlases_.find(name);
    return it == atlases_.end() ? nullptr : it->second.get();
}

// Unlike the lookups this does not trigger a load, so it is empty until one has happened.
std::vector<std::shared_ptr<Texture>> AtlasLibrary::textures() const {
    std::vector<std::shared_ptr<Texture>> out;
    for (auto& [name, atlas] : atlases_)
        out.push_back(atlas->texture());
    return out;
}

// Made on the first call and kept through clear(). 64 pixels at 64 per unit give the one-unit
// size.
const Sprite& AtlasLibrary::placeholder() {
    static const Sprite s = Sprite::wholeTexture(
        Texture::create(Image::checker(64, 64, 16, {255, 0, 255, 255}, {255, 255, 255, 255}),
                        "placeholder"),
        64);
    return s;
}

const Sprite& AtlasLibrary::white() {
    static const Sprite s =
        Sprite::wholeTexture(Texture::create(Image(4, 4, {255, 255, 255, 255}), "white"), 4);
    return s;
}

} // namespace wm
