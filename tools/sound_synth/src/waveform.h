/*
 * Turns a waveform's exact, case-sensitive name into its enum value, or nullopt when unknown. The
 * printable list repeats the same spellings by hand, so a new waveform must be added to both.
 */
#pragma once

#include <optional>
#include <string>

namespace sound_synth {

enum class Waveform { Sine, Triangle, SoftSquare, Saw, Noise };

inline std::optional<Waveform> waveformFromName(const std::string& name) {
    if (name == "sine") return Waveform::Sine;
    if (name == "triangle") return Waveform::Triangle;
    if (name == "soft_square") return Waveform::SoftSquare;
    if (name == "saw") return Waveform::Saw;
    if (name == "noise") return Waveform::Noise;
    return std::nullopt;
}

inline const char* waveformNames() {
    return "sine, triangle, soft_square, saw, noise";
}

} // namespace sound_synth
