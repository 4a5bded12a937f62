// The options screen: each switch stores its setting and announces it by name, the switches
// follow the loaded preferences (and only those), and the language panel swaps with the page.

#include "core/settings/global_settings.h"
#include "platform/ui/ui_toggle.h"
#include "shell/options/options_manager.h"
#include "shell/shell_fixture.h"

namespace wm::test {
namespace {

// Languages starts hidden with Page and Privacy showing, the state of a closed language panel. The
// toggles carry no state of their own in the data, so what they show after the start comes from
// the settings. The manager finds its parts by full paths from the root object.
constexpr const char* kOptions = R"({"objects": [
    {"name": "Options", "children": [
        {"name": "Page", "children": [
            {"name": "Sound", "components": [{"type": "UiToggle"}]},
            {"name": "Music", "components": [{"type": "UiToggle"}]},
            {"name": "Voiceover", "components": [{"type": "UiToggle"}]}]},
        {"name": "Privacy"},
        {"name": "Languages", "active": false},
        {"name": "OptionsManager", "components": [{"type": "OptionsManager",
            "SoundsToggle": "Options/Page/Sound", "MusicToggle": "Options/Page/Music",
            "VoiceoverToggle": "Options/Page/Voiceover", "PanelLanguage": "Options/Languages",
            "GameScrollPanel": "Options/Page", "PrivacyPolicy": "Options/Privacy"}]}]}
]})";

class OptionsScreen : public ShellFixture {
protected:
    // The settings are static and are read when the scene starts, so they are written first; a
    // value changed afterwards reaches the switches only through an event.
    void open(bool sound, bool music, bool voiceover) {
        GlobalSettings::SoundOn = sound;
        GlobalSettings::MusicOn = music;
        GlobalSettings::VoiceoverOn = voiceover;
        startIn("Menu", kOptions);
    }
    UiToggle* toggle(const std::string& name) {
        return object("Options/Page/" + name)->getComponent<UiToggle>();
    }
    OptionsManager* options() {
        return object("Options/OptionsManager")->getComponent<OptionsManager>();
    }
};

struct SwitchCase {
    const char* toggle;
    // Points at the static setting itself, so the test reads its value after each click and not a
    // copy taken when the cases were built.
    bool* setting;
    const char* name;
};

class OptionsSwitch : public OptionsScreen, public ::testing::WithParamInterface<SwitchCase> {};

// All three settings start on, so the first click must store false and the second true. Each click
// announces once, which makes two events, both with the same name and both marked as the player's
// change.
TEST_P(OptionsSwitch, StoresItsSettingAndAnnouncesItByName) {
    const auto& c = GetParam();
    open(true, true, true);
    EXPECT_TRUE(toggle(c.toggle)->isOn) << "shown from the setting at start";
    messages();
    toggle(c.toggle)->click();
    EXPECT_FALSE(*c.setting);
    toggle(c.toggle)->click();
    EXPECT_TRUE(*c.setting);
    const auto& changes = messages().of<Events::GlobalSettingsChanged>();
    ASSERT_EQ(changes.size(), 2u);
    for (const auto& e : changes) {
        EXPECT_FALSE(e.FromSettings);
        EXPECT_EQ(e.WhatHasChanged, c.name);
    }
}

// The object in the scene and the announced setting have different names: the switch Sound
// announces "SoundOn". Listeners compare the announced text, so it has to stay as it is even if
// the object is renamed.
INSTANTIATE_TEST_SUITE_P(Switches, OptionsSwitch,
                         ::testing::Values(SwitchCase{"Sound", &GlobalSettings::SoundOn, "SoundOn"},
                                           SwitchCase{"Music", &GlobalSettings::MusicOn, "MusicOn"},
                                           SwitchCase{"Voiceover", &GlobalSettings::VoiceoverOn,
                                                      "VoiceoverOn"}),
                         [](const auto& info) { return std::string(info.param.toggle); });

TEST_F(OptionsScreen, SwitchesShowTheSettingsTheyStartWith) {
    // Music differs from its two neighbours, so a switch that shows the setting of the one next to
    // it is noticed.
    open(false, true, false);
    EXPECT_FALSE(toggle("Sound")->isOn);
    EXPECT_TRUE(toggle("Music")->isOn);
    EXPECT_FALSE(toggle("Voiceover")->isOn);
}

TEST_F(OptionsScreen, OnlyTheLoadedPreferencesRefreshTheSwitches) {
    open(true, true, true);
    messages();
    GlobalSettings::VoiceoverOn = false; // what a change of language does to it
    // The event names another setting and does not come from loading, so the switch stays on
    // although VoiceoverOn is already false. The second event carries true for loaded preferences
    // and no name, and only then does the switch go off.
    Events::EventAggregator::Instance().PublishEvent(
        Events::GlobalSettingsChanged(false, "CurrentLanguage"));
    EXPECT_TRUE(toggle("Voiceover")->isOn);
    Events::EventAggregator::Instance().PublishEvent(Events::GlobalSettingsChanged(true));
    EXPECT_FALSE(toggle("Voiceover")->isOn);
    // The two events are the ones published above. If moving the switch from code ran the same
    // path as a click, a third one for "VoiceoverOn" would be counted, and a refresh would pass
    // for a choice by the player.
    EXPECT_EQ(messages().count("GlobalSettingsChanged"), 2u)
        << "setting a switch from the settings announces nothing";
}

TEST_F(OptionsScreen, TheLanguagePanelTakesThePlaceOfThePageAndThePrivacyLink) {
    open(true, true, true);
    options()->ShowPanelLanguage();
    EXPECT_TRUE(isActive("Options/Languages"));
    EXPECT_FALSE(isActive("Options/Page"));
    EXPECT_FALSE(isActive("Options/Privacy"));
    // Hiding has to undo all three changes; a Privacy link left hidden would stay out of reach
    // until the scene is loaded again.
    options()->HidePanelLanguage();
    EXPECT_FALSE(isActive("Options/Languages"));
    EXPECT_TRUE(isActive("Options/Page"));
    EXPECT_TRUE(isActive("Options/Privacy"));
}

// The component has no paths at all, so every switch and panel it could refer to is absent. The
// calls below go through storing a setting, swapping the panel and refreshing the switches.
TEST_F(OptionsScreen, MissingSwitchesAreSkipped) {
    startIn("Menu", R"({"objects": [{"name": "OptionsManager", "components": [
        {"type": "OptionsManager"}]}]})");
    auto* manager = object("OptionsManager")->getComponent<OptionsManager>();
    manager->ToggleMusic(false);
    manager->ShowPanelLanguage();
    Events::EventAggregator::Instance().PublishEvent(Events::GlobalSettingsChanged(true));
    // The setting is stored even though there is no switch to show it.
    EXPECT_FALSE(GlobalSettings::MusicOn);
    // Parts left out of the scene data count as a valid setup, so they must not fill the log with
    // warnings.
    EXPECT_EQ(log.count(LogLevel::Warning), 0u);
}

} // namespace
} // namespace wm::test
