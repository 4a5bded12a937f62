// The farm as the game ships it: every character carries what its controller looks for, rests
// on the ground inside the screen, and answers a tap.

#include "characters/animal_controller.h"
#include "characters/big_vegetable_controller.h"
#include "characters/character_fixture.h"
#include "characters/talk_bubble_controller.h"
#include "core/settings/user_preferences.h"
#include "platform/render/particle_system.h"
#include "platform/softbody/jelly_sprite.h"
#include "platform/storage/preferences.h"

#include <filesystem>

namespace wm::test {
namespace {

// Loads the shipped scene file instead of building characters from the template, so these tests
// check the scene's data as well as the code.
class FarmScene : public CharacterFixture {
protected:
    void SetUp() override {
        prefsDir_ =
            std::filesystem::temp_directory_path() /
            fmt::format("wm_farm_prefs_{}", ::testing::UnitTest::GetInstance()->random_seed());
        std::filesystem::create_directories(prefsDir_);
        // Set before the scene loads, so preferences used while it starts go to the temporary
        // folder, which TearDown() removes.
        Preferences::setFolder(prefsDir_);
        auto text = Resources::readText(std::filesystem::path(MEADOW_SOURCE_SCENES) /
                                        "GameScene1Farm.json");
        // A fatal failure in SetUp() makes the test framework skip the test body, and the empty
        // optional below is not dereferenced.
        ASSERT_TRUE(text.has_value());
        loadScene(*text, "GameScene1Farm");
        stepSeconds(3); // they drop in and settle
        // children() dereferences this object unchecked, so its absence has to stop the test here.
        ASSERT_NE(object("Characters"), nullptr);
    }
    void TearDown() override { std::filesystem::remove_all(prefsDir_); }
    // The pointers are borrowed; the scene's objects own the children.
    std::vector<GameObject*> children() {
        std::vector<GameObject*> out;
        for (auto& c : object("Characters")->children())
            out.push_back(c.get());
        return out;
    }
    // Kinds are told apart by controller component and not by object name.
    static bool isAnimal(GameObject& o) { return o.getComponent<AnimalController>() != nullptr; }
    static bool isVegetable(GameObject& o) {
        return o.getComponent<BigVegetableController>() != nullptr;
    }

    std::filesystem::path prefsDir_;
};

TEST_F(FarmScene, AtLeastSixAnimalsAndFourVegetables) {
    int animals = 0, vegetables = 0;
    for (auto* c : children()) {
        // The bool adds 1 or 0.
        animals += isAnimal(*c);
        vegetables += isVegetable(*c);
    }
    EXPECT_GE(animals, 6);
    EXPECT_GE(vegetables, 4);
    // One line at another level than Info, logged while the scene loaded or settled, fails the
    // test.
    for (auto& line : log.lines())
        EXPECT_EQ(line.level, LogLevel::Info) << line.message;
}

TEST_F(FarmScene, EveryCharacterHasThePartsItsControllerLooksFor) {
    for (auto* c : children()) {
        const std::string& name = c->name();
        SCOPED_TRACE(name);
        EXPECT_EQ(name.find(' '), std::string::npos) << "parts are found by this name";
        EXPECT_NE(c->getComponent<JellySprite>(), nullptr);
        for (auto* child : {"soundsArea", "talkArea", "talkBubble", "cloud"})
            EXPECT_NE(c->transform().find(child), nullptr) << child;
        auto* bubble = c->transform().find("talkBubble");
        // A fatal check inside the loop ends the whole test, so the characters after this one are
        // not looked at.
        ASSERT_NE(bubble, nullptr);
        // The bubble must hang directly under the character and not deeper in its tree.
        EXPECT_EQ(bubble->parent(), &c->transform());
        auto* talk = bubble->gameObject().getComponent<TalkBubbleController>();
        ASSERT_NE(talk, nullptr);
        EXPECT_FALSE(talk->Talks.AudioFileName.empty());
        for (auto* part : {"eye_r", "eye_l", "eyes_closed", "eyes_crazy", "mouth_standard",
                           "mouth_happy", "mouth_curious", "mouth_tongue"})
            EXPECT_NE(c->transform().find(std::string("face/") + part), nullptr) << part;
        for (auto* part : {"cloud/cloudBack", "cloud/shadow", "cloud/cloud_explosion"})
            EXPECT_NE(c->transform().find(part), nullptr) << part;
        // The cloud starts switched off, yet find() has to return it, so the lookup must reach
        // inactive children.
        EXPECT_FALSE(c->transform().find("cloud")->gameObject().activeSelf());
        // Crumbs are asked of animals only; vegetables are not checked for them.
        if (isAnimal(*c)) {
            auto* crumbs = c->transform().find("Crumbs/Particle System");
            ASSERT_NE(crumbs, nullptr);
            EXPECT_NE(crumbs->gameObject().getComponent<ParticleSystem>(), nullptr);
        }
        // Looked up in the whole scene by a name built from the character's, so renaming a
        // character without its reference point breaks the match.
        EXPECT_NE(GameObject::find(name + " Central Ref Point"), nullptr);
    }
}

TEST_F(FarmScene, TheCharactersRestOnTheGroundInsideTheScreen) {
    Rect view = camera().viewRect();
    for (auto* c : children()) {
        SCOPED_TRACE(c->name());
        // This is the position of the character's object, not its lowest edge, which is why the
        // band on y reaches up to -2.5.
        Vec2 p = c->transform().position().xy();
        EXPECT_GT(p.x, view.min.x);
        EXPECT_LT(p.x, view.max.x);
        EXPECT_GT(p.y, -4.5f) << "above the ground";
        EXPECT_LT(p.y, -2.5f) << "down on it";
        auto* jelly = c->getComponent<JellySprite>();
        // Zero recoveries since loading: a body that tangled during the drop and was put right
        // again would still fail.
        EXPECT_EQ(jelly->recoveryCount(), 0) << "never tangled";
    }
}

TEST_F(FarmScene, EveryCharacterTalksWhenItsHeadIsTapped) {
    for (auto* c : children()) {
        SCOPED_TRACE(c->name());
        recorder().clearPlays();
        // Low on the head: bubbles shown before may cover its top.
        Vec2 centre = c->transform().position().xy();
        Vec2 head = c->transform().find("talkArea")->position().xy();
        // The point halfway between the body's position and the talk area. It must still count as
        // the head, so that the tap talks and does not set off a body reaction.
        tapAt(pixelOf((centre + head) * 0.5f));
        // The plays are cleared for each character, so 1 means neither silence nor a second sound
        // on top.
        EXPECT_EQ(played().size(), 1u) << "its talk sound";
        EXPECT_TRUE(c->transform().find("talkBubble")->gameObject().activeSelf());
        // Gives this talk time to end before the next character is tapped and the plays are
        // cleared.
        stepSeconds(2.5);
    }
}

TEST_F(FarmScene, AThrownAnimalComesBackOnItsOwnCloud) {
    auto* pig = object("Characters/Pig");
    ASSERT_NE(pig, nullptr);
    // Only the height changes, so the pig is lifted straight up from where it rested.
    pig->transform().setPosition({pig->transform().position().x, 8, 0});
    step(2);
    // The cloud has to appear within two frames, well before the pig is back down.
    EXPECT_TRUE(pig->getComponent<AnimalController>()->cloudVisible());
    stepSeconds(3);
    EXPECT_LT(pig->transform().position().y, 0) << "the lid of the sky sends it back";
    // The cloud is still on after 3 s, when the pig is already below y = 0.
    EXPECT_TRUE(pig->transform().find("cloud")->gameObject().activeSelf());
}

} // namespace
} // namespace wm::test
