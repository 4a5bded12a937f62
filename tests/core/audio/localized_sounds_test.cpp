// Voice lines in the child's language, English when none is chosen, silence where a language
// lacks the line.

#include "core/audio/localized_sounds.h"
#include "harness/sound_fixture.h"
#include "platform/scene/component_registry.h"

namespace wm::test {
namespace {

// Checks how a voice line finds its clip: Get() joins the base name to a suffix for the current
// language and gives null when there is no such clip. The language is a global setting read at the
// time of the call, so one line can give different clips in turn. The holder component exists so
// that scene text can fill in a line, which tests both the accepted shapes and the refused ones.
struct VoiceLineHolder : Component {
    LocalizedSounds Talks;
};
// Makes the type and its Talks field known by name to the scene loader.
WM_REGISTER_COMPONENT(VoiceLineHolder, [](auto& t) { t.field("Talks", &VoiceLineHolder::Talks); })

using LocalizedSoundsTest = SoundFixture;

TEST_F(LocalizedSoundsTest, ResolvesTheLineInTheCurrentLanguage) {
    struct Case {
        std::optional<LanguageEnum> language;
        const char* suffix;
        const char* clip; // null: no clip
    } cases[] = {
        {std::nullopt, "english", "Talks/hello_english"},
        {LanguageEnum::English, "english", "Talks/hello_english"},
        {LanguageEnum::Polish, "polish", "Talks/hello_polish"},
        {LanguageEnum::German, "german", nullptr}, // the line was not made for German
        {LanguageEnum::Brazilian, "brazilian", nullptr},
    };
    for (auto& c : cases) {
        GlobalSettings::CurrentLanguage = c.language;
        // A new line for each case, so no clip or suffix is left from the language before; Get()
        // fills in the suffix.
        LocalizedSounds hello{"hello", "", nullptr};
        auto got = hello.Get();
        EXPECT_EQ(hello._localizationSufix, c.suffix);
        if (c.clip) {
            ASSERT_TRUE(got) << c.suffix;
            EXPECT_EQ(got->name(), c.clip);
        } else {
            EXPECT_FALSE(got) << c.suffix;
        }
    }
    // A missing clip is named in the log once.
    EXPECT_EQ(log.countContaining("Talks/hello_german"), 1u);
    EXPECT_EQ(log.countContaining("Talks/hello_brazilian"), 1u);
}

TEST_F(LocalizedSoundsTest, ALineInEachLanguageHasItsOwnLength) {
    LocalizedSounds hello{"hello", "", nullptr};
    auto english = hello.Get();
    GlobalSettings::CurrentLanguage = LanguageEnum::Polish;
    // The line already holds the English clip, yet must look again because the language has
    // changed.
    auto polish = hello.Get();
    ASSERT_TRUE(english && polish);
    EXPECT_DOUBLE_EQ(english->length(), 0.8);
    EXPECT_DOUBLE_EQ(polish->length(), 1.2);
    EXPECT_EQ(hello.Get(), polish) << "the line holds its clip for the next play";
}

TEST_F(LocalizedSoundsTest, NoBaseNameIsNoLineAndNoWarning) {
    LocalizedSounds none;
    EXPECT_FALSE(none.Get());
    // A missing base name is a valid empty line, unlike a named line without a clip.
    EXPECT_EQ(log.count(LogLevel::Warning), 0u);
}

TEST_F(LocalizedSoundsTest, SceneDataGivesTheBaseNameAsTextOrAsARecord) {
    loadScene(R"({"objects": [
        {"name": "A", "components": [{"type": "VoiceLineHolder", "Talks": "hello"}]},
        {"name": "B", "components": [{"type": "VoiceLineHolder", "Talks": {"AudioFileName": "moo"}}]},
        {"name": "C", "components": [{"type": "VoiceLineHolder"}]}
    ]})");
    EXPECT_EQ(object("A")->getComponent<VoiceLineHolder>()->Talks.AudioFileName, "hello");
    EXPECT_EQ(object("B")->getComponent<VoiceLineHolder>()->Talks.AudioFileName, "moo");
    EXPECT_EQ(object("C")->getComponent<VoiceLineHolder>()->Talks.AudioFileName, "");
}

TEST_F(LocalizedSoundsTest, AVoiceLineOfTheWrongShapeBreaksTheSceneLoad) {
    // A number, a record without AudioFileName and a list. Each still makes well-formed JSON, so
    // it is the shape that fails.
    for (const char* talks : {"3", R"({"File": "hello"})", R"(["hello"])"}) {
        auto op = runtime().scenes().loadSceneFromText(
            "Broken", std::string(R"({"objects": [{"name": "A", "components": [
                {"type": "VoiceLineHolder", "Talks": )") +
                          talks + "}]}]}");
        runtime().scenes().update();
        EXPECT_TRUE(op->failed()) << talks;
    }
}

} // namespace
} // namespace wm::test
