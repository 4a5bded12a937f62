/*
 * Builds clips and turns a path or a scene-data value into one through the running game's clip
 * library.
 */
#include "platform/audio/audio_clip.h"

#include "platform/audio/audio_clip_library.h"
#include "platform/audio/audio_system.h"
#include "platform/core/json_limits.h"
#include "platform/core/log.h"

namespace wm {

AudioClip::AudioClip(std::string name, double lengthSeconds, std::shared_ptr<const void> data,
                     const AudioBackend* backend)
    : name_(std::move(name)), length_(lengthSeconds), data_(std::move(data)), backend_(backend) {}

AudioClipRef AudioClip::load(const std::string& path) {
    auto* audio = AudioSystem::current();
    if (!audio) {
        Log::warning("sound '{}' asked for with no game running; it stays silent", path);
        return nullptr;
    }
    return audio->clips().load(path);
}

// Only a value of the wrong type fails the read, and it leaves `out` untouched. A string whose
// clip cannot be loaded still succeeds with a null clip, so the scene goes on loading.
bool FieldCodec<AudioClipRef>::read(const Json& j, AudioClipRef& out, LoadContext& ctx) {
    if (j.is_null()) {
        out = nullptr;
        return true;
    }
    if (!j.is_string()) {
        ctx.error(fmt::format("expected a sound path like \"Sounds/pop_1\", got {}",
                              JsonLimits::quote(j)));
        return false;
    }
    out = AudioClip::load(j.get<std::string>());
    return true;
}

} // namespace wm
