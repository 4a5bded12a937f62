#pragma once
// Project-wide physics data: the 32 layer names, which layers collide, gravity, and the list of
// engine tags an object may carry. Read once from "scenes/physics_settings.json"; without that
// file the engine's built-in defaults apply (every layer collides with every layer).

#include "platform/core/math.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace wm {

class PhysicsSettings {
public:
    static constexpr int kLayerCount = 32;
    static constexpr int kIgnoreRaycastLayer = 2;
    static constexpr std::uint32_t kAllLayers = 0xffffffffu;
    // Hit tests look at every layer but the one that ignores ray casts.
    static constexpr std::uint32_t kDefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);

    // Loaded from the scenes folder at first use.
    static PhysicsSettings& instance();

    // Replace the settings; on bad data a log line names the problem and the defaults stay.
    bool loadFile(const std::filesystem::path& file);
    bool loadText(const std::string& text, const std::string& source);
    void resetToDefaults();
    // Back to what was loaded at first use; every new Runtime does this.
    void restoreAsLoaded();

    const std::string& layerName(int layer) const; // empty for unnamed or out of range
    int nameToLayer(std::string_view name) const;  // -1 when no layer has that name
    bool layersCollide(int a, int b) const;
    void setLayersCollide(int a, int b, bool collide);
    std::uint32_t collisionMask(int layer) const;

    Vec2 gravity() const { return gravity_; } // world units per second squared

    const std::vector<std::string>& tags() const { return tags_; }
    bool isTagDefined(std::string_view tag) const;
    void defineTag(std::string tag);

    // Grows on every change, so the physics world knows to refilter its shapes.
    std::uint64_t revision() const { return revision_; }

private:
    PhysicsSettings();
    static const PhysicsSettings& asLoaded();
    bool parse(const std::string& text, const std::string& source);

    std::array<std::string, kLayerCount> layerNames_;
    std::array<std::uint32_t, kLayerCount> masks_{};
    std::vector<std::string> tags_;
    Vec2 gravity_{0, -9.81f};
    std::uint64_t revision_ = 0;
};

} // namespace wm
