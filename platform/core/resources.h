#pragma once
// Where the game's data lives: scene files and the packed resources the build produced
// (atlases, sounds). The app finds them next to the executable ("resources/", in the build) or
// under the install prefix ("share/wobbly-meadow/", beside "bin/") unless told otherwise.

#include <filesystem>
#include <optional>
#include <string>

namespace wm {

class Resources {
public:
    // Where an installed game keeps its resources, relative to the prefix.
    static constexpr const char* kInstalledFolder = "share/wobbly-meadow";

    // Folder holding "scenes/" and the built resources ("atlases/", "audio/").
    static const std::filesystem::path& root();
    static void setRoot(std::filesystem::path root);
    // Scene files may live elsewhere (tests point at their fixtures).
    static const std::filesystem::path& scenesDir();
    static void setScenesDir(std::filesystem::path dir);

    // The whole file, or nothing when it cannot be read.
    static std::optional<std::string> readText(const std::filesystem::path& file);
    // A resource path ("audio/Sounds/pop_1.ogg") under the root, refusing ".." and absolute paths.
    static std::optional<std::filesystem::path> resolve(const std::string& relative);
};

} // namespace wm
