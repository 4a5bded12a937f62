/*
 * Finds the resource folder while the program's statics are initialised, then hands out paths
 * beneath it and reads whole files. The root and the scenes folder are shared state that the
 * setters replace for later callers.
 */
#include "platform/core/resources.h"

#include <SDL.h>
#include <fstream>
#include <sstream>

namespace wm {
namespace {
std::filesystem::path executableFolder() {
    std::filesystem::path base;
    if (char* p = SDL_GetBasePath()) {
        base = p;
        SDL_free(p);
    }
    return base;
}

std::filesystem::path defaultRoot() {
    // The build puts the resources beside the executable; an install puts them under
    // share/, beside bin/. Looking relative to the executable lets both run as they are.
    auto base = executableFolder();
    // The error_code overloads report failure as false instead of throwing; an exception during
    // static initialisation would end the program.
    std::error_code ec;
    if (std::filesystem::is_directory(base / "resources", ec)) return base / "resources";
    auto installed = base / ".." / Resources::kInstalledFolder;
    if (std::filesystem::is_directory(installed, ec)) return installed.lexically_normal();
    return base / "resources";
}
std::filesystem::path g_root = defaultRoot();
// Must stay below g_root: statics in one file are initialised in the order they are defined.
std::filesystem::path g_scenes = g_root / "scenes";
} // namespace

const std::filesystem::path& Resources::root() {
    return g_root;
}
void Resources::setRoot(std::filesystem::path root) {
    g_root = std::move(root);
    // A new root also moves the scenes folder, so a separate scenes folder has to be set after the
    // root.
    g_scenes = g_root / "scenes";
}
const std::filesystem::path& Resources::scenesDir() {
    return g_scenes;
}
void Resources::setScenesDir(std::filesystem::path dir) {
    g_scenes = std::move(dir);
}

std::optional<std::string> Resources::readText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    // An empty file marks just `s` as failed, so the result is an empty string and not null.
    s << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return s.str();
}

std::optional<std::filesystem::path> Resources::resolve(const std::string& relative) {
    std::filesystem::path p(relative);
    if (relative.empty() || p.is_absolute()) return std::nullopt;
    // Compares whole path parts, so "a..b/c" passes while "a/../b" is refused. Whether the file
    // exists is not checked.
    for (auto& part : p)
        if (part == "..") return std::nullopt;
    return g_root / p;
}

} // namespace wm
