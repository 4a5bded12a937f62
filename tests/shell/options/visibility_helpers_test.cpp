// The small show-and-hide helpers: by voice-over, by language, at random, and the regional
// panel shown once per run on the menu.

#include "core/settings/global_settings.h"
#include "core/settings/user_preferences.h"
#include "platform/core/random.h"
#include "platform/localization/localization.h"
#include "shell/options/for_russian_controller.h"
#include "shell/options/language_panel_controller.h"
#include "shell/shell_fixture.h"

#include <map>

namespace wm::test {
namespace {

class VisibilityHelpers : public ShellFixture {
protected:
};

// ---- HideIfNoVoicover, with the language chosen on the panel and the preferences listening

struct VoiceCase {
    const char* button;
    bool expectShown;
};

// ChangeLanguage also switches the localization package, whose language is static and would
// otherwise carry over into the next test.
class VoiceoverChildren : public VisibilityHelpers,
                          public ::testing::WithParamInterface<VoiceCase> {
protected:
    ~VoiceoverChildren() override { Localization::reset(); }
};

// The panel changes the language, the listening preferences set voice-over to match, and the
// helper picks that up on its next frame, which is why one step() stands between the change and
// the checks. English at the start has voice-over, so the children are seen showing first.
TEST_P(VoiceoverChildren, FollowTheChosenLanguageWithinOneFrame) {
    const auto& c = GetParam();
    GlobalSettings::CurrentLanguage = LanguageEnum::English;
    // The button's name is spliced into the JSON between two literals. The first is wrapped in
    // std::string because two plain character pointers cannot be added.
    startIn("Menu", std::string(R"({"objects": [
        {"name": "Bubble", "components": [{"type": "HideIfNoVoicover"}], "children": [
            {"name": "Talk"}, {"name": "Face"}]},
        {"name": "Panel", "components": [{"type": "LanguagePanelController"}], "children": [
            {"name": ")") +
                        c.button + R"(", "children": [{"name": "Mark"}]}]}]})");
    EXPECT_TRUE(isActive("Bubble/Talk"));
    object("Panel")->getComponent<LanguagePanelController>()->ChangeLanguage(c.button, true, false);
    step();
    EXPECT_EQ(isActive("Bubble/Talk"), c.expectShown);
    EXPECT_EQ(isActive("Bubble/Face"), c.expectShown);
    // The component sits on Bubble itself. If it switched off its own object it would get no more
    // frames and could not show the children again after another change of language.
    EXPECT_TRUE(object("Bubble")->activeSelf()) << "only the children are switched";
}

// Turkish, Swedish, Norwegian, Dutch and Czech turn voice-over off; the last three cases keep it
// on, so the rule is a list of exceptions and not a list of what is allowed.
INSTANTIATE_TEST_SUITE_P(
    Languages, VoiceoverChildren,
    ::testing::Values(VoiceCase{"TurkishButton", false}, VoiceCase{"SwedishButton", false},
                      VoiceCase{"NorwegianButton", false}, VoiceCase{"DutchButton", false},
                      VoiceCase{"CzechButton", false}, VoiceCase{"PolishButton", true},
                      VoiceCase{"HindiButton", true}, VoiceCase{"FrenchButton", true}),
    [](const auto& info) { return std::string(info.param.button); });

TEST_F(VisibilityHelpers, WithoutALanguageVoiceoverChildrenAreHidden) {
    // There is no language panel in this scene to fill in English, so the language stays empty
    // while the helper decides.
    startIn("Menu", R"({"objects": [{"name": "Bubble", "components": [
        {"type": "HideIfNoVoicover"}], "children": [{"name": "Talk"}]}]})");
    EXPECT_FALSE(isActive("Bubble/Talk"));
}

// ---- HideTalkBubbleIfVoiceoverOff

TEST_F(VisibilityHelpers, ATalkBubbleShowsOnlyWhileVoiceoverIsOnEachTimeItIsEnabled) {
    GlobalSettings::VoiceoverOn = true;
    startIn("Menu", R"({"objects": [{"name": "Bubble", "components": [
        {"type": "HideTalkBubbleIfVoiceoverOff"}]}]})");
    EXPECT_TRUE(isActive("Bubble"));
    GlobalSettings::VoiceoverOn = false;
    step();
    EXPECT_TRUE(isActive("Bubble")) << "checked on enabling, not every frame";
    // Switching the object off and on is what makes the helper look at the setting again. It then
    // hides its own object, so after voice-over comes back something else has to enable it.
    object("Bubble")->setActive(false);
    object("Bubble")->setActive(true);
    EXPECT_FALSE(isActive("Bubble"));
}

// ---- ShowOnlyForParticularLanguage

struct LanguageCase {
    std::optional<LanguageEnum> current;
    bool expectShown;
};

class OnlyForLanguage : public VisibilityHelpers,
                        public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(OnlyForLanguage, ShowsItsObjectForItsLanguageOnly) {
    GlobalSettings::CurrentLanguage = GetParam().current;
    startIn("Menu", R"({"objects": [{"name": "Sign", "components": [
        {"type": "ShowOnlyForParticularLanguage", "Language": "Russian"}]}]})");
    EXPECT_EQ(isActive("Sign"), GetParam().expectShown);
}

// An empty setting matches no language, so the object is hidden and not shown by default.
INSTANTIATE_TEST_SUITE_P(Languages, OnlyForLanguage,
                         ::testing::Values(LanguageCase{LanguageEnum::Russian, true},
                                           LanguageCase{LanguageEnum::English, false},
                                           LanguageCase{std::nullopt, false}));

TEST_F(VisibilityHelpers, AnObjectHiddenByLanguageStaysHiddenUntilTheSceneLoadsAgain) {
    GlobalSettings::CurrentLanguage = LanguageEnum::Russian;
    startIn("Menu", R"({"objects": [{"name": "Sign", "components": [
        {"type": "ShowOnlyForParticularLanguage", "Language": "Russian"}]}]})");
    // One frame is enough to hide the object, so the language is compared while it runs and not
    // just when it is enabled. Once hidden, it gets no frames in which to notice that Russian is
    // back, and ten more change nothing.
    GlobalSettings::CurrentLanguage = LanguageEnum::English;
    step();
    EXPECT_FALSE(isActive("Sign"));
    GlobalSettings::CurrentLanguage = LanguageEnum::Russian;
    step(10);
    EXPECT_FALSE(isActive("Sign"));
}

// ---- RandomTextSelector

TEST_F(VisibilityHelpers, RandomTextSelectorShowsExactlyOneTextAndEachInTurn) {
    // A and C start active and B inactive, so the selector has to hide texts as well as show one;
    // choosing B needs both.
    constexpr const char* kScene = R"({"objects": [
        {"name": "Texts", "components": [{"type": "RandomTextSelector",
            "Texts": ["Texts/A", "Texts/B", "Texts/C"]}],
         "children": [{"name": "A"}, {"name": "B", "active": false}, {"name": "C"}]}]})";
    std::map<std::string, int> chosen;
    for (int run = 0; run < 60; ++run) {
        // The choice is made while the scene starts, so the seed has to be set before startIn.
        // Seeds 0 to 59 give the same sixty choices on each run of the tests, so the result does
        // not depend on luck.
        Random::seed(std::uint64_t(run));
        startIn("Menu", kScene);
        int shown = 0;
        for (auto* name : {"A", "B", "C"})
            if (isActive(std::string("Texts/") + name)) {
                ++shown;
                ++chosen[name];
            }
        // Ends the test at the first bad run and names it; the run number is also the seed needed
        // to repeat it.
        ASSERT_EQ(shown, 1) << "run " << run;
    }
    // A name enters the map only when its text was showing, so three entries mean that A, B and C
    // were each chosen at least once.
    EXPECT_EQ(chosen.size(), 3u) << "every text is chosen sometimes";
}

TEST_F(VisibilityHelpers, RandomTextSelectorWithoutTextsWarns) {
    startIn("Menu", R"({"objects": [{"name": "Texts", "components": [
        {"type": "RandomTextSelector"}]}]})");
    EXPECT_EQ(log.countContaining("no texts"), 1u);
}

// ---- ForRussianController

constexpr const char* kRegional = R"({"objects": [
    {"name": "Canvas", "components": [{"type": "ForRussianController"}], "children": [
        {"name": "FRPanel"}]}]})";

struct RegionalCase {
    // The same objects are loaded under each scene name, so the name alone separates the menu from
    // the other scenes.
    const char* scene;
    bool allowed;
    bool expectShown;
};

class RegionalPanel : public VisibilityHelpers,
                      public ::testing::WithParamInterface<RegionalCase> {};

TEST_P(RegionalPanel, ShowsOnTheMenuWhenAllowed) {
    const auto& c = GetParam();
    GlobalSettings::ShowForRussians = c.allowed;
    startIn(c.scene, kRegional);
    EXPECT_EQ(isActive("Canvas/FRPanel"), c.expectShown);
    // The line is logged when the panel is shown, without any click, and must not appear when the
    // panel stays hidden.
    EXPECT_EQ(log.countContaining("ForR_Clicked"), c.expectShown ? 1u : 0u);
}

// Both conditions are needed: the menu without permission hides the panel, and so does permission
// outside the menu.
INSTANTIATE_TEST_SUITE_P(Scenes, RegionalPanel,
                         ::testing::Values(RegionalCase{"Menu", true, true},
                                           RegionalCase{"Menu", false, false},
                                           RegionalCase{"SceneSelector", true, false}));

TEST_F(VisibilityHelpers, TheRegionalPanelShowsOncePerRun) {
    GlobalSettings::ShowForRussians = true;
    startIn("Menu", kRegional);
    EXPECT_TRUE(isActive("Canvas/FRPanel"));
    // Loads the same scene again with permission still given, so the only thing that can hide the
    // panel now is the memory of having shown it. That memory has to outlive the scene, which is
    // why it can be asked for through a static call and not through an object.
    startIn("Menu", kRegional);
    EXPECT_FALSE(isActive("Canvas/FRPanel"));
    EXPECT_TRUE(ForRussianController::WasShown());
}

} // namespace
} // namespace wm::test
