#pragma once
// The clips of one run, by resource path. A file is decoded once for as long as something (a
// loaded scene, a player that outlives scenes) holds its clip; the last holder gone, it is freed,
// so leaving a scene frees the clips no other scene uses. A path that cannot be loaded is
// remembered, so its warning is written once and later loads are cheap.

#include "platform/audio/audio_clip.h"

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace wm {

class AudioBackend;

class AudioClipLibrary {
public:
    // `root` holds the packed sounds: "<root>/Sounds/pop_1.ogg".
    AudioClipLibrary(AudioBackend& backend, std::filesystem::path root);

    const std::filesystem::path& root() const { return root_; }
    // Forgets every clip loaded so far (tests point a run at their own sounds).
    void setRoot(std::filesystem::path root);

    // The clip at `path` ("Talks/hello_polish", ".ogg" optional); none when it is missing,
    // unreadable or not a resource path.
    AudioClipRef load(const std::string& path);

private:
    AudioClipRef decode(const std::string& path);

    AudioBackend& backend_;
    std::filesystem::path root_;
    std::map<std::string, std::weak_ptr<const AudioClip>> clips_;
    std::set<std::string> failed_; // already warned
};

} // namespace wm
