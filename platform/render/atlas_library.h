#pragma once
// Every texture atlas of the game, loaded once at start from <resources>/atlases/*.json, and the
// lookup of sprite references from scene data: "atlas/name", or a bare "name" (sprite names are
// unique across atlases). A reference that finds nothing logs one warning naming it and answers
// a magenta and white checker, so the mistake shows on screen and the game goes on.
//
// Process-wide like the template library: the pixels are the same for every run, and tests
// that make a Runtime per case must not decode the atlases again each time.

#include "platform/render/atlas.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace wm {

class AtlasLibrary {
public:
    struct LoadStats {
        int atlases = 0;
        int sprites = 0;
        double milliseconds = 0;
    };

    static AtlasLibrary& instance();

    // Loads every <name>.json in `dir`, replacing atlases of the same name, and logs what it
    // loaded and how long it took.
    LoadStats loadAll(const std::filesystem::path& dir);
    void add(std::shared_ptr<Atlas> atlas);
    // Forgets every atlas and every warning given (tests).
    void clear();

    // The sprite, or the placeholder after one warning per reference.
    Sprite sprite(const std::string& reference);
    // The sprite, or nothing; never warns.
    std::optional<Sprite> find(const std::string& reference);

    const Atlas* atlas(const std::string& name);
    std::vector<std::shared_ptr<Texture>> textures() const;

    // A 1x1 world unit checker, and a plain white square for untextured geometry.
    static const Sprite& placeholder();
    static const Sprite& white();

private:
    AtlasLibrary() = default;
    // Loads the game's atlases the first time a sprite is asked for before loadAll ran.
    void ensureLoaded();
    std::string whyMissing(const std::string& reference) const;

    std::map<std::string, std::shared_ptr<Atlas>> atlases_;
    std::set<std::string> failedManifests_; // atlas names whose description did not load
    std::set<std::string> warned_;
    bool loaded_ = false;
};

} // namespace wm
