#pragma once
// A sound loaded from the packed resources, named by its path without the extension
// ("Sounds/pop_1", "Talks/hello_polish", "Music/menu"). Clips are shared and immutable; an
// empty AudioClipRef is "no clip", and playing it does nothing.

#include "platform/scene/field_codec.h"

#include <memory>
#include <string>

namespace wm {

class AudioBackend;
class AudioClip;

using AudioClipRef = std::shared_ptr<const AudioClip>;

class AudioClip {
public:
    AudioClip(std::string name, double lengthSeconds, std::shared_ptr<const void> data,
              const AudioBackend* backend);

    const std::string& name() const { return name_; }
    double length() const { return length_; } // seconds, exact

    // The back end that decoded the clip, and what it made of the file.
    const AudioBackend* backend() const { return backend_; }
    const void* data() const { return data_.get(); }

    // The clip at `path` in the running game's resources; none when the file is missing or
    // unreadable (one warning per path and run).
    static AudioClipRef load(const std::string& path);

private:
    std::string name_;
    double length_;
    std::shared_ptr<const void> data_;
    const AudioBackend* backend_;
};

// Scene data names a clip by its path, or null for none. A clip that cannot be loaded is a
// warning and silence, never a broken scene.
template <>
struct FieldCodec<AudioClipRef> {
    static const char* typeName() { return "audio clip"; }
    static bool read(const Json& j, AudioClipRef& out, LoadContext& ctx);
};

} // namespace wm
