// Languages: the panel's buttons change the game's language (and the localization package's
// when it has it), tick the chosen one and close the panel; the list puts the current language
// first; the flag button shows the current language's flag.

#include "core/settings/global_settings.h"
#include "core/settings/language_names.h"
#include "platform/core/process_state.h"
#include "platform/core/resources.h"
#include "platform/localization/localization.h"
#include "platform/render/atlas_library.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "shell/options/language_button_controller.h"
#include "shell/options/language_panel_controller.h"
#include "shell/options/language_panel_extension.h"
#include "shell/shell_fixture.h"

namespace wm::test {
namespace {

// Builds the JSON of one list entry: "Czech" gives an object called CzechButton with a UiButton
// and a hidden child Mark, the tick. The panel finds its buttons by this name, so the suffix
// matters.
std::string button(const std::string& language) {
    return R"({"name": ")" + language + R"(Button", "components": [{"type": "UiButton"}],
               "children": [{"name": "Mark", "active": false}]})";
}

// The children stand in an order that matches none of the expected ones, with the spacer in the
// middle, so a list left unsorted fails the order tests. Languages starts open and Page hidden,
// the state in which a click on a language has something to close and something to bring back.
std::string panelScene() {
    return R"({"objects": [
    {"name": "Options", "children": [
        {"name": "Page", "active": false},
        {"name": "Languages", "children": [
            {"name": "List", "children": [
                {"name": "Content", "components": [
                    {"type": "LanguagePanelController"}, {"type": "LanguagePanelExtension"}],
                 "children": [)" +
           button("English") + "," + button("Polish") + R"(, {"name": "_spacer"}, )" +
           button("Turkish") + "," + button("Czech") + "," + button("Russian") + R"(]}]}]},
        {"name": "OptionsManager", "components": [{"type": "OptionsManager",
            "PanelLanguage": "Options/Languages", "GameScrollPanel": "Options/Page"}]}]}
]})";
}

// The localization package keeps its language in static state. It is set to English before each
// test, so "English" afterwards can mean that the package was left alone, and it is reset at the
// end so that nothing leaks into other tests.
class LanguagePanel : public ShellFixture {
protected:
    LanguagePanel() { Localization::setCurrentLanguage("English"); }
    ~LanguagePanel() override { Localization::reset(); }

    // The setting has to be written before the scene starts, because the panel ticks its button
    // and sorts its list during the start. An empty value stands for a game in which no language
    // was chosen yet.
    void open(std::optional<LanguageEnum> current) {
        GlobalSettings::CurrentLanguage = current;
        startIn("Menu", panelScene());
    }
    static constexpr const char* kContent = "Options/Languages/List/Content";
    LanguagePanelController* panel() {
        return object(kContent)->getComponent<LanguagePanelController>();
    }
    // The buttons whose mark shows.
    std::vector<std::string> ticked() {
        std::vector<std::string> out;
        // Children without a Mark, such as _spacer, are passed over. The mark's own flag is read,
        // not its state in the hierarchy, so the result still holds after a click has closed the
        // panel around it.
        for (auto& child : object(kContent)->children())
            if (auto* mark = child->transform().find("Mark");
                mark && mark->gameObject().activeSelf())
                out.push_back(child->name());
        return out;
    }
    std::vector<std::string> order() {
        std::vector<std::string> out;
        for (auto& child : object(kContent)->children())
            out.push_back(child->name());
        return out;
    }
};

struct ChangeCase {
    const char* name;
    LanguageEnum expectLanguage;
    // Names of the child objects, suffix included; an empty list means that no mark may show at
    // all, so the mark of the earlier language has to be cleared too.
    std::vector<std::string> expectTicked;
    const char* expectPackage; // the localization package's language afterwards
};

class ChangeLanguage : public LanguagePanel, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(ChangeLanguage, SetsTheLanguageTicksItsButtonAndAnnouncesIt) {
    const auto& c = GetParam();
    open(LanguageEnum::English);
    messages();
    panel()->ChangeLanguage(c.name, true, false);
    // The setting is optional, and an empty one never equals a language, so this also proves that
    // a value is set.
    EXPECT_EQ(GlobalSettings::CurrentLanguage, c.expectLanguage);
    EXPECT_EQ(ticked(), c.expectTicked);
    EXPECT_EQ(Localization::currentLanguage(), c.expectPackage);
    const auto& changes = messages().of<Events::GlobalSettingsChanged>();
    // Stops the test here if the count is wrong, since the lines below index the first element.
    ASSERT_EQ(changes.size(), 1u);
    // False marks a change made by the player; true is kept for preferences that were just loaded,
    // which is what the options screen listens for.
    EXPECT_FALSE(changes[0].FromSettings);
    EXPECT_EQ(changes[0].WhatHasChanged, "CurrentLanguage");
}

// The name works with or without its suffix: "Polish" sets Polish and ticks PolishButton, just as
// "CzechButton" sets Czech. For "rusButton" the part "rus" is found in Russian whatever its case,
// while ticking needs a child of the matching name, so the setting changes and no mark shows. The
// names also become test names, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Names, ChangeLanguage,
    ::testing::Values(
        ChangeCase{"CzechButton", LanguageEnum::Czech, {"CzechButton"}, "Czech"},
        ChangeCase{"Polish", LanguageEnum::Polish, {"PolishButton"}, "Polish"},
        ChangeCase{"TurkishButton", LanguageEnum::Turkish, {"TurkishButton"}, "Turkish"},
        // no member matches: English, and no button carries that name
        ChangeCase{"KlingonButton", LanguageEnum::English, {}, "English"},
        // part of a name: the language follows, the package lacks a language called "rus"
        ChangeCase{"rusButton", LanguageEnum::Russian, {}, "English"}),
    [](const auto& info) { return std::string(info.param.name); });

// The scene data gives the buttons nothing but a UiButton, so the link from a click to the
// language change has to be made by the panel's components at start. Page begins hidden, so its
// being active afterwards shows that the panel was swapped for it and not merely closed.
TEST_F(LanguagePanel, AClickOnAButtonChangesTheLanguageAndClosesThePanel) {
    open(LanguageEnum::English);
    messages();
    object(std::string(kContent) + "/CzechButton")->getComponent<UiButton>()->click();
    EXPECT_EQ(GlobalSettings::CurrentLanguage, LanguageEnum::Czech);
    EXPECT_EQ(ticked(), std::vector<std::string>{"CzechButton"});
    EXPECT_FALSE(isActive("Options/Languages"));
    EXPECT_TRUE(isActive("Options/Page"));
    EXPECT_EQ(messages().count("GlobalSettingsChanged"), 1u);
}

TEST_F(LanguagePanel, AtStartItTicksTheCurrentLanguageWithoutAnnouncingIt) {
    GlobalSettings::CurrentLanguage = LanguageEnum::Turkish;
    messages();
    startIn("Menu", panelScene());
    EXPECT_EQ(ticked(), std::vector<std::string>{"TurkishButton"});
    // No message of any kind may come out of the start, not just no settings change; otherwise
    // opening the menu would look like a choice by the player.
    EXPECT_TRUE(messages().names().empty());
    EXPECT_TRUE(isActive("Options/Languages")) << "closing is for clicks only";
}

TEST_F(LanguagePanel, WithNoLanguageItTicksTheFirstButtonAndTakesEnglish) {
    open(std::nullopt);
    // The empty setting is filled in during the start, so code that reads it once the panel is up
    // finds English and not an empty value.
    EXPECT_EQ(GlobalSettings::CurrentLanguage, LanguageEnum::English);
    ASSERT_FALSE(ticked().empty());
    EXPECT_EQ(ticked(), std::vector<std::string>{"EnglishButton"});
}

struct OrderCase {
    std::optional<LanguageEnum> current;
    std::vector<std::string> expectOrder;
};

class ListOrder : public LanguagePanel, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(ListOrder, PutsTheCurrentLanguageFirstAndTheSpacerLast) {
    const auto& c = GetParam();
    open(c.current);
    EXPECT_EQ(order(), c.expectOrder);
}

// Czech as the current language moves from the end to the front, and the other four keep their
// order: English, Polish, Russian, Turkish. With English current nothing has to move ahead of it,
// so Czech is back behind Turkish. No language at all sorts as English does.
INSTANTIATE_TEST_SUITE_P(
    Current, ListOrder,
    ::testing::Values(OrderCase{LanguageEnum::Czech,
                                {"CzechButton", "EnglishButton", "PolishButton", "RussianButton",
                                 "TurkishButton", "_spacer"}},
                      OrderCase{LanguageEnum::English,
                                {"EnglishButton", "PolishButton", "RussianButton", "TurkishButton",
                                 "CzechButton", "_spacer"}},
                      OrderCase{std::nullopt,
                                {"EnglishButton", "PolishButton", "RussianButton", "TurkishButton",
                                 "CzechButton", "_spacer"}}));

TEST(LanguageOrders, NameEveryLanguageOnceWithTheCurrentOneFirst) {
    // There is no fixture here to clear the static settings, so the test does it itself before
    // writing the language.
    resetProcessState();
    GlobalSettings::CurrentLanguage = LanguageEnum::Dutch;
    auto names = LanguagePanelExtension::GetLangOrders();
    ASSERT_EQ(names.size(), std::size_t(LanguageNames::kCount));
    EXPECT_EQ(names[0], "Dutch");
    EXPECT_EQ(names[1], "English");
    // A set drops duplicates, so equal sizes mean that no name is repeated. Together with the
    // count checked above, a language moved to the front must have been taken out of its old
    // place.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
}

TEST_F(LanguagePanel, TheListIsOrderedAgainEachTimeItIsShown) {
    open(LanguageEnum::English);
    object("Options/Languages")->setActive(false);
    // Written while the list is hidden and without publishing an event, so the new order can only
    // come from the list being enabled again on the next line.
    GlobalSettings::CurrentLanguage = LanguageEnum::Russian;
    object("Options/Languages")->setActive(true);
    EXPECT_EQ(order().front(), "RussianButton");
    EXPECT_EQ(order().back(), "_spacer");
}

// ---- the flag button

class FlagButton : public ShellFixture {
protected:
    // Clearing after the change of root makes later lookups start from the built atlases and not
    // from sprites found under the earlier root. The destructor does the same in reverse, so the
    // next test sees its own root again.
    FlagButton() : savedRoot_(Resources::root()) {
        Resources::setRoot(MEADOW_RESOURCES); // the built atlases
        AtlasLibrary::instance().clear();
    }
    ~FlagButton() override {
        Resources::setRoot(savedRoot_);
        AtlasLibrary::instance().clear();
    }
    // Polish is given the Italian flag, a mismatch that tells a sprite taken from the scene data
    // from one looked up by the language's name. The current language must be set before this
    // call, as the flag is chosen during the start.
    LanguageButtonController* start() {
        startIn("Menu", R"({"objects": [{"name": "Flag", "components": [
            {"type": "UiImage"},
            {"type": "LanguageButtonController", "EnglishSprite": "ui/flag_english",
             "CzechSprite": "ui/flag_czech", "PolishSprite": "ui/flag_italian"}]}]})");
        return object("Flag")->getComponent<LanguageButtonController>();
    }
    const Sprite& shown() { return object("Flag")->getComponent<UiImage>()->sprite; }
    // A missing sprite is reported by name and the test goes on with an empty one. Without that
    // check, an empty sprite on the button would compare equal to a name the atlas lacks.
    static Sprite atlasSprite(const std::string& name) {
        auto s = AtlasLibrary::instance().find(name);
        EXPECT_TRUE(s) << name;
        return s.value_or(Sprite{});
    }

private:
    std::filesystem::path savedRoot_;
};

TEST_F(FlagButton, ShowsTheCurrentLanguagesFlagAndFollowsChanges) {
    GlobalSettings::CurrentLanguage = LanguageEnum::Czech;
    auto* flag = start();
    EXPECT_EQ(shown(), atlasSprite("ui/flag_czech"));
    GlobalSettings::CurrentLanguage = LanguageEnum::Polish;
    // The setting was written directly, which tells nobody, so the event is published by hand. No
    // frame is stepped before the check: the button has to change while the event is being
    // handled.
    Events::EventAggregator::Instance().PublishEvent(
        Events::GlobalSettingsChanged(false, "CurrentLanguage"));
    EXPECT_EQ(shown(), atlasSprite("ui/flag_italian")) << "the scene data's flag wins";
    // The setting is still Polish here, so the Czech flag can only come from the argument.
    flag->ChangeImage(LanguageEnum::Czech);
    EXPECT_EQ(shown(), atlasSprite("ui/flag_czech")) << "a given language wins over the current";
}

TEST_F(FlagButton, FallsBackToEnglish) {
    auto* flag = start(); // no language yet
    EXPECT_EQ(shown(), atlasSprite("ui/flag_english"));
    // A number outside the named languages stands in for a value without a flag; it must end in
    // the English flag and not in an empty image.
    flag->ChangeImage(LanguageEnum(99));
    EXPECT_EQ(shown(), atlasSprite("ui/flag_english"));
}

// The scene data in start() names sprites for English, Czech and Polish only, so the Swedish flag
// has to be found under its own atlas name.
TEST_F(FlagButton, AFlagTheDataLeavesOutComesFromTheAtlas) {
    GlobalSettings::CurrentLanguage = LanguageEnum::Swedish;
    start();
    EXPECT_EQ(shown(), atlasSprite("ui/flag_swedish"));
}

} // namespace
} // namespace wm::test
