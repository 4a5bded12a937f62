// Checks the game's own sound assets against the loudness and length rules, so a recipe or a
// voice line that breaks them fails here rather than in a child's ears.
#include "mastering.h"
#include "music_renderer.h"
#include "recipe_parser.h"
#include "recipe_renderer.h"
#include "score_parser.h"
#include "voice_table.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>

namespace fs = std::filesystem;
using namespace sound_synth;

namespace {

const fs::path kAssets = SOUND_ASSETS_DIR;

// Looks only at the directory itself, not at its subdirectories, and returns the files in no
// particular order. A missing directory throws, which fails the calling test.
std::vector<fs::path> jsonFiles(const fs::path& dir) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    }
    return files;
}

// Renders each effect in full, because its peak and length are measured on the finished audio and
// not on the recipe's settings.
TEST(SoundAssets, EveryEffectIsShortAndNoLouderThanMinusSixDb) {
    const auto files = jsonFiles(kAssets / "sounds");
    // Without a minimum count, an empty folder would let the loop below pass without checking
    // anything.
    ASSERT_GE(files.size(), 50u);
    for (const fs::path& file : files) {
        const Recipe recipe = RecipeParser::parseFile(file);
        const AudioBuffer audio = RecipeRenderer().render(recipe);
        // The limit is -6 dB with 0.01 dB of slack for rounding.
        EXPECT_LE(Mastering::peakDb(audio), -5.99) << file.filename();
        // The length limits apply only to one-shot effects; a recipe with a loop length is exempt.
        if (recipe.loopLength == 0.0) {
            EXPECT_GE(audio.seconds(), 0.1) << file.filename();
            EXPECT_LE(audio.seconds(), 1.5) << file.filename();
        }
    }
}

// Works from the parsed score alone, without rendering, so the peak compared here is the level the
// score asks for.
TEST(SoundAssets, MusicLoopsAreQuietAndThirtyToSixtySeconds) {
    const auto files = jsonFiles(kAssets / "music");
    ASSERT_GE(files.size(), 2u);
    for (const fs::path& file : files) {
        const Score score = ScoreParser::parseFile(file);
        // For example, 80 beats at half a second each last 40 seconds, which is inside the range.
        const double seconds = score.loopBeats * score.secondsPerBeat();
        EXPECT_GE(seconds, 30.0) << file.filename();
        EXPECT_LE(seconds, 60.0) << file.filename();
        EXPECT_LE(score.peakDb, -10.0) << file.filename();
    }
}

// One mark anywhere in the text is enough. Fatha (D9 8E) counts, while the plain letter meem (D9
// 85) shares the first byte but falls below the range. The casts matter because char may be
// signed, and then no byte would ever equal 0xD9.
bool hasArabicVowelMark(const std::string& text) {
    // U+064B..U+0652 (tanween, fatha, damma, kasra, shadda, sukun) are D9 8B..D9 92 in UTF-8.
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        const auto a = static_cast<unsigned char>(text[i]);
        const auto b = static_cast<unsigned char>(text[i + 1]);
        if (a == 0xD9 && b >= 0x8B && b <= 0x92) return true;
    }
    return false;
}

// Two bytes are enough to recognise the block: the letter ka is E0 A4 95, so the third byte need
// not be read.
bool hasDevanagari(const std::string& text) {
    // U+0900..U+097F start with E0 A4 or E0 A5 in UTF-8.
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        const auto a = static_cast<unsigned char>(text[i]);
        const auto b = static_cast<unsigned char>(text[i + 1]);
        if (a == 0xE0 && (b == 0xA4 || b == 0xA5)) return true;
    }
    return false;
}

TEST(VoiceAssets, TheTableHasTheTenLanguagesAndTheWrittenScriptsSpeechNeeds) {
    const VoiceTable table = VoiceTable::load(kAssets / "voice" / "lines.tsv");
    // Copying into a set makes the comparison ignore the order of the columns.
    const std::set<std::string> languages(table.languages().begin(), table.languages().end());
    EXPECT_EQ(languages,
              (std::set<std::string>{"english", "polish", "russian", "spanish", "german", "hindi",
                                     "arabic", "brazilian", "italian", "french"}));
    // A language's index is also its position in every row's texts, so it is looked up once before
    // the loop.
    const std::size_t arabic = *table.languageIndex("arabic");
    const std::size_t hindi = *table.languageIndex("hindi");
    for (const VoiceTable::Row& row : table.rows()) {
        EXPECT_TRUE(hasArabicVowelMark(row.texts[arabic]))
            << row.base << ": Arabic needs its vowel marks";
        EXPECT_TRUE(hasDevanagari(row.texts[hindi]))
            << row.base << ": Hindi is written in Devanagari";
    }
    // These lines must exist by name; other rows may be added freely.
    for (const char* base : {"hello", "tickles", "again", "cow", "turkey", "carrot", "pea_pod"}) {
        const bool found =
            std::any_of(table.rows().begin(), table.rows().end(),
                        [&](const VoiceTable::Row& row) { return row.base == base; });
        EXPECT_TRUE(found) << base;
    }
}

} // namespace
