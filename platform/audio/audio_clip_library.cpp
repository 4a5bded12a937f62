#include "platform/audio/audio_clip_library.h"

#include "platform/audio/audio_backend.h"
#include "platform/core/log.h"

#include <system_error>

namespace wm {

namespace {

constexpr const char* kExtension = ".ogg";

// Compares whole path parts, so "Sounds/../x" is refused while "Sounds/a..b" passes.
bool isResourcePath(const std::string& path) {
    std::filesystem::path p(path);
    if (p.is_absolute() || path.find('\\') != std::string::npos) return false;
    for (auto& part : p)
        if (part == "..") return false;
    return true;
}

std::string withoutExtension(const std::string& path) {
    std::string ext = kExtension;
    // The strict size test leaves a bare ".ogg" as it is instead of making an empty name.
    if (path.size() > ext.size() && path.compare(path.size() - ext.size(), ext.size(), ext) == 0)
        return path.substr(0, path.size() - ext.size());
    return path;
}

} // namespace

AudioClipLibrary::AudioClipLibrary(AudioBackend& backend, std::filesystem::path root)
    : backend_(backend), root_(std::move(root)) {}

void AudioClipLibrary::setRoot(std::filesystem::path root) {
    root_ = std::move(root);
    clips_.clear();
    failed_.clear();
}

AudioClipRef AudioClipLibrary::load(const std::string& path) {
    if (path.empty()) return nullptr; // "no sound" in scene data
    std::string name = withoutExtension(path);
    if (failed_.count(name)) return nullptr;
    if (auto held = clips_[name].lock()) return held;
    auto clip = decode(name);
    if (clip)
        clips_[name] = clip;
    else
        failed_.insert(name);
    return clip;
}

AudioClipRef AudioClipLibrary::decode(const std::string& name) {
    if (!isResourcePath(name)) {
        Log::warning("sound '{}' is not a resource path like \"Sounds/pop_1\"; it stays silent",
                     name);
        return nullptr;
    }
    auto file = root_ / (name + kExtension);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        Log::warning("sound '{}' is missing (no {}); it stays silent", name, file.string());
        return nullptr;
    }
    std::string error;
    auto decoded = backend_.decode(file, error);
    if (!decoded) {
        Log::warning("sound '{}' cannot be read ({}): {}; it stays silent", name, file.string(),
                     error);
        return nullptr;
    }
    return std::make_shared<const AudioClip>(name, decoded->lengthSeconds, std::move(decoded->data),
                                             &backend_);
}

} // namespace wm
