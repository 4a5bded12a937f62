// The built music loops, decoded by the sound device's back end as the game loads them: each is
// exactly its score's loop long (a clip that lost its end would stumble at every repeat) and
// the wrap from its last sample to its first is no bigger a step than the music's ordinary ones.

#include "platform/audio/mixer_audio_backend.h"

#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <vector>

namespace wm::test {
namespace {

namespace fs = std::filesystem;

double loopSeconds(const fs::path& score) {
    std::ifstream in(score);
    auto json = nlohmann::json::parse(in);
    return json.at("loop_beats").get<double>() * 60.0 / json.at("tempo").get<double>();
}

// The step between neighbouring frames (the larger of the channels') that 99 % of the steps
// inside the clip stay within.
int ordinaryStep(const Sint16* samples, std::size_t frames, int channels) {
    std::vector<int> steps;
    steps.reserve(frames);
    for (std::size_t i = 1; i < frames; ++i) {
        int step = 0;
        for (int c = 0; c < channels; ++c)
            step = std::max(step,
                            std::abs(samples[i * channels + c] - samples[(i - 1) * channels + c]));
        steps.push_back(step);
    }
    auto at = steps.begin() + std::ptrdiff_t(steps.size() * 99 / 100);
    std::nth_element(steps.begin(), at, steps.end());
    return *at;
}

TEST(BuiltMusic, LoopsAtTheScoresLengthWithoutAJumpAtTheWrap) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto mixer = MixerAudioBackend::open();
    ASSERT_TRUE(mixer);
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_TRUE(Mix_QuerySpec(&frequency, &format, &channels));
    ASSERT_EQ(format, AUDIO_S16SYS);
    EXPECT_EQ(frequency, MixerAudioBackend::kFrequency);
    const fs::path scores = fs::path(MEADOW_SOURCE_SCENES).parent_path() / "assets" / "music";
    int checked = 0;
    for (auto& entry : fs::directory_iterator(scores)) {
        if (entry.path().extension() != ".json") continue;
        auto name = entry.path().stem().string();
        std::string error;
        auto decoded =
            mixer->decode(fs::path(MEADOW_RESOURCES) / "audio" / "Music" / (name + ".ogg"), error);
        ASSERT_TRUE(decoded) << name << ": " << error;
        EXPECT_NEAR(decoded->lengthSeconds, loopSeconds(entry.path()), 0.0005) << name;
        auto* chunk = static_cast<const Mix_Chunk*>(decoded->data.get());
        auto* samples = reinterpret_cast<const Sint16*>(chunk->abuf);
        std::size_t frames = chunk->alen / (2 * channels);
        ASSERT_GT(frames, 1u);
        int wrap = 0;
        for (int c = 0; c < channels; ++c)
            wrap = std::max(wrap, std::abs(samples[c] - samples[(frames - 1) * channels + c]));
        EXPECT_LE(wrap, ordinaryStep(samples, frames, channels)) << name << " clicks at the wrap";
        ++checked;
    }
    EXPECT_EQ(checked, 3) << "menu, game and dance";
}

} // namespace
} // namespace wm::test
