/*
 * Imitates playback by counting, for each voice, the wall-clock seconds it has been heard.
 * advance() credits the time since lastTick_ to the voices, and play() and setPaused() call it
 * before they change anything, so elapsed time goes to the state it was spent in. The const
 * queries cannot advance, so they work out the pending time themselves and stay right between
 * updates.
 */
#include "platform/audio/recording_audio_backend.h"

#include "platform/audio/audio_clip.h"
#include "platform/audio/ogg_vorbis_info.h"
#include "platform/core/clock.h"

namespace wm {

namespace {
constexpr double kEpsilon = 1e-9; // frame times are sums of 1/60 s
}

RecordingAudioBackend::RecordingAudioBackend(const Clock& clock)
    : clock_(clock), lastTick_(clock.realtime()) {}

std::optional<DecodedClip> RecordingAudioBackend::decode(const std::filesystem::path& file,
                                                         std::string& error) {
    auto info = OggVorbisInfo::read(file, error);
    if (!info) return std::nullopt;
    return DecodedClip{info->seconds(), nullptr};
}

VoiceId RecordingAudioBackend::play(const AudioClip& clip, float volume, bool loop) {
    // Comes first, or the new voice would later be credited with time from before it started.
    advance();
    VoiceId id = nextId_++;
    plays_.push_back({clip.name(), volume, clock_.time(), loop, id});
    voices_[id] = Voice{id, clip.name(), volume, loop, clip.length(), 0};
    return id;
}

void RecordingAudioBackend::stop(VoiceId voice) {
    voices_.erase(voice);
}

void RecordingAudioBackend::setVolume(VoiceId voice, float volume) {
    auto it = voices_.find(voice);
    if (it != voices_.end()) it->second.volume = volume;
}

bool RecordingAudioBackend::isPlaying(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it != voices_.end() && !ended(it->second);
}

void RecordingAudioBackend::setPaused(bool paused) {
    // Settles time under the old state: after 3 s of pause, lastTick_ moves on and those 3 s are
    // credited to no voice.
    advance();
    paused_ = paused;
}

void RecordingAudioBackend::update() {
    advance();
    // A looping voice never ends by itself, so it stays here until stop() erases it.
    std::erase_if(voices_, [this](auto& entry) { return ended(entry.second); });
}

std::vector<RecordedPlay> RecordingAudioBackend::playsOf(const std::string& clip) const {
    std::vector<RecordedPlay> out;
    for (auto& p : plays_)
        if (p.clip == clip) out.push_back(p);
    return out;
}

std::vector<RecordingAudioBackend::Voice> RecordingAudioBackend::voices() const {
    std::vector<Voice> out;
    for (auto& [id, v] : voices_) {
        if (ended(v)) continue;
        out.push_back(v);
        // The pending time goes into the copy only; the stored voice gets it at the next
        // advance().
        out.back().played += paused_ ? 0 : clock_.realtime() - lastTick_;
    }
    return out;
}

// Points into the map, so it is good only until stop() or update() erases the voice. Its `played`
// is as of the last advance().
const RecordingAudioBackend::Voice* RecordingAudioBackend::voice(VoiceId id) const {
    auto it = voices_.find(id);
    return it != voices_.end() && !ended(it->second) ? &it->second : nullptr;
}

void RecordingAudioBackend::advance() {
    double now = clock_.realtime();
    if (!paused_)
        for (auto& [id, v] : voices_)
            v.played += now - lastTick_;
    lastTick_ = now;
}

bool RecordingAudioBackend::ended(const Voice& v) const {
    double pending = paused_ ? 0 : clock_.realtime() - lastTick_;
    // Sixty frames of 1/60 s can add up to slightly under 1, and the epsilon still ends a 1 s clip
    // on the 60th.
    return !v.loop && v.played + pending + kEpsilon >= v.length;
}

} // namespace wm
