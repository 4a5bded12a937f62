#pragma once
// The clips of one run, by resource path. Each file is decoded once; a path that cannot be
// loaded is remembered too, so its warning is written once and later loads are cheap.

#include "platform/audio/audio_clip.h"

#include <filesystem>
#include <map>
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
    std::map<std::string, AudioClipRef> clips_; // empty entries: failed, already warned
};

} // namespace wm
