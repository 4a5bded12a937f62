// The fruit stall as the market ships it: the window fruit talks, every fourth touch, a drag up
// or down or the add button lets it out as a free soft fruit pushed in from the window, the
// change button and sideways drags show another, the first tap on the stall only opens it, and
// the free fruits are kept to the most allowed by destroying the oldest.

#include "characters/character_fixture.h"
#include "characters/stall/stall_controller.h"
#include "characters/stall/stall_fruit_controller.h"
#include "characters/stall/stall_fruits_resolver.h"
#include "platform/core/clock.h"
#include "platform/objects/game_object.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/softbody/jelly_sprite.h"

namespace wm::test {
namespace {

// Drives a fruit stall with taps and drags at screen pixels, then reads the outcome from the scene
// and from the resolver's two lists: the fruits that take turns in the window and the free ones
// let out of it. The waits between actions matter, as they decide whether a talk, a flight or the
// pause after a button press is over. Tests start from a freshly loaded stall with b_banana in the
// window, and the expected names follow from that: the window goes round in name order, while free
// fruits carry a running number.
constexpr const char* kFruits = "Stall/Fruits";
const Vec2 kCounter{-2.5f, -3.9f}; // the stall's masked front, away from the window and buttons

class FruitStall : public CharacterFixture {
protected:
    // The two frames run before the plays are cleared, so sound counts begin at zero once the
    // scene is up. The drag test calls this again to get a fresh stall for each case.
    void SetUp() override {
        loadCharacters(
            {R"({"name": "Stall", "template": "FruitStall", "position": [-2.5, -4.7], "scale": 0.9})",
             R"({"name": "PaintBucket", "position": [4, -3], "components": [
                {"type": "BoxCollider2D", "isTrigger": true, "size": [1, 1]},
                {"type": "PaintBucketController", "Colors": [[1, 0, 0, 1], [0, 0, 1, 1]]}]})"});
        step(2);
        recorder().clearPlays();
    }
    StallFruitsResolver& resolver() {
        return *object(kFruits)->getComponent<StallFruitsResolver>();
    }
    StallController& stall() { return *object("Stall")->getComponent<StallController>(); }
    // Gives a name only when exactly one living fruit is active. With none or several it gives a
    // text such as "(2 shown)", which matches no expected name, so the failure prints the count. A
    // destroyed fruit may still have its entry in the list, hence alive() before the pointer is
    // used.
    std::string window() {
        std::vector<std::string> shown;
        for (auto& f : resolver().fruits())
            if (f.alive() && f->activeSelf()) shown.push_back(f->name());
        return shown.size() == 1 ? shown[0] : "(" + std::to_string(shown.size()) + " shown)";
    }
    Vec2 windowFruit() { return pixelOf(std::string(kFruits) + "/" + window()); }
    std::vector<std::string> freeFruits() {
        std::vector<std::string> out;
        for (auto& f : resolver().instantiated())
            out.push_back(f->name());
        return out;
    }
    // Whatever hangs under the stall besides its mask and its fruits counts as a splash, so
    // another fixed child in the template would have to be left out here too.
    std::vector<GameObject*> splashes() {
        std::vector<GameObject*> out;
        for (auto& c : object("Stall")->children())
            if (!c->isDestroyed() && c->name() != "StallMask" && c->name() != "Fruits")
                out.push_back(c.get());
        return out;
    }
    void press(const char* button) { tapAt(pixelOf(std::string(kFruits) + "/" + button)); }
    // Eight equal legs from the fruit, 37.5 px each for a 300 px drag, then a wait, because the
    // end of a touch is held back for a moment.
    void dragFruit(Vec2 by) {
        Vec2 from = windowFruit();
        std::vector<Vec2> path;
        for (int i = 1; i <= 8; ++i)
            path.push_back(from + by * (float(i) / 8));
        drag(from, path);
        stepSeconds(0.3);
    }
};

TEST_F(FruitStall, AtStartTheSecondFruitInNameOrderLooksOutWithBothButtons) {
    EXPECT_EQ(window(), "b_banana");
    EXPECT_EQ(resolver().currentAnimalIndex, 1);
    EXPECT_TRUE(isActive("Stall/Fruits/ButtonAdd"));
    EXPECT_TRUE(isActive("Stall/Fruits/ButtonChange"));
    EXPECT_FALSE(stall().isOpen());
    EXPECT_TRUE(freeFruits().empty());
}

TEST_F(FruitStall, TheFirstTapOnTheStallMovesTheWindowOnAndLaterTapsSplashInsideItsMask) {
    tapAt(pixelOf(kCounter));
    EXPECT_TRUE(stall().isOpen());
    EXPECT_EQ(window(), "c_pear") << "opening shows the next fruit";
    EXPECT_TRUE(splashes().empty());
    tapAt(pixelOf(kCounter));
    tapAt(pixelOf(kCounter + Vec2{0.4f, 0}));
    EXPECT_EQ(window(), "c_pear") << "an open stall only paints";
    auto made = splashes();
    ASSERT_EQ(made.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        auto* r = made[std::size_t(i)]->getComponent<SpriteRenderer>();
        EXPECT_EQ(r->sortingOrder, -21);
        EXPECT_EQ(r->maskInteraction, MaskInteraction::VisibleInsideMask);
        // -0.001 for the first splash, -0.002 for the second.
        EXPECT_NEAR(made[std::size_t(i)]->transform().localPosition().z, -0.001f * float(i + 1),
                    1e-6f)
            << "each nearer than the last";
    }
    auto* fruit = object(std::string(kFruits) + "/c_pear")->getComponent<SpriteRenderer>();
    EXPECT_GT(fruit->sortingOrder, -21) << "paint never covers the window fruit";
}

TEST_F(FruitStall, ATapOnTheWindowFruitOrAButtonIsNotATapOnTheStall) {
    tapAt(windowFruit());
    EXPECT_FALSE(stall().isOpen());
    EXPECT_EQ(playsOf("Sounds/squelch_3"), 1) << "the banana talks";
    EXPECT_FLOAT_EQ(volumeOf("Sounds/squelch_3"), StallFruitController::kTalkVolume);
    stepSeconds(1.5);
    press("ButtonChange");
    EXPECT_FALSE(stall().isOpen());
    EXPECT_TRUE(splashes().empty());
}

TEST_F(FruitStall, AWindowFruitDestroyedWhileItTalksEndsQuietlyAndTheStallGoesOn) {
    tapAt(windowFruit());
    GameObject::destroy(object("Stall/Fruits/b_banana"));
    // Long enough for the talk to have reached its end with its fruit already gone; only then are
    // the sounds cleared for the next fruit.
    stepSeconds(1.5);
    recorder().clearPlays();
    press("ButtonChange");
    EXPECT_EQ(window(), "c_pear");
    stepSeconds(0.6); // flown into the window
    tapAt(windowFruit());
    EXPECT_EQ(playsOf("Sounds/squelch_2"), 1) << "the next fruit talks";
    stepSeconds(1.5);
    press("ButtonAdd");
    stepSeconds(0.5);
    EXPECT_EQ(freeFruits(), std::vector<std::string>{"Pear0"});
}

TEST_F(FruitStall, EveryFourthTouchLetsTheFruitOutAndShowsTheNext) {
    for (int touch = 1; touch <= 3; ++touch) {
        tapAt(windowFruit());
        EXPECT_TRUE(isActive("Stall/Fruits/b_banana/mouth_curious")) << "talking";
        stepSeconds(1.5);
        EXPECT_EQ(window(), "b_banana") << touch;
    }
    EXPECT_TRUE(freeFruits().empty());
    // The fourth touch lets the banana out as number 0 and moves the window from index 1 to index
    // 2.
    tapAt(windowFruit());
    stepSeconds(0.5);
    EXPECT_EQ(freeFruits(), std::vector<std::string>{"Banana0"});
    EXPECT_EQ(window(), "c_pear");
    EXPECT_EQ(playsOf("Sounds/appear_1"), 1);
}

TEST_F(FruitStall, AFreeFruitIsPushedWith650TimesItsMass) {
    press("ButtonAdd");
    GameObject* banana = object("Banana0");
    ASSERT_NE(banana, nullptr);
    auto* jelly = banana->getComponent<JellySprite>();
    ASSERT_NE(jelly, nullptr);
    float fastest = 0;
    // The highest speed of the 30 frames is kept, since what the push gives need not last. Frames
    // in which the jelly has no central body are passed over.
    for (int i = 0; i < 30; ++i) {
        step();
        if (auto* centre = jelly->centralBody()) fastest = std::max(fastest, centre->velocity().x);
    }
    // One physics step of force F on each point of mass m gains F / m x step of speed.
    const float expected = StallFruitsResolver::kPushPerMass * float(Clock::kFixedStep);
    // 650 per unit of mass times a step of 0.02 s gives a speed of 13, so the band below runs from
    // 10.4 to 14.3.
    EXPECT_NEAR(expected, 13, 1e-3);
    EXPECT_GT(fastest, expected * 0.8f);
    EXPECT_LT(fastest, expected * 1.1f);
    // World scale is compared, so the stall's own 0.9 must not carry over to the free fruit.
    EXPECT_NEAR(banana->transform().lossyScale().x, resolver().InstantiatedScale, 1e-4);
}

TEST_F(FruitStall, TheAddButtonTwiceWithin300MsMakesOneFruit) {
    press("ButtonAdd");
    // This press must neither make a fruit nor move the window: a second step would show
    // d_strawberry. After the half second below a press counts again, and the number goes on to 1.
    press("ButtonAdd");
    stepSeconds(0.5);
    EXPECT_EQ(freeFruits(), std::vector<std::string>{"Banana0"});
    EXPECT_EQ(window(), "c_pear") << "one step";
    press("ButtonAdd");
    stepSeconds(0.5);
    EXPECT_EQ(freeFruits(), (std::vector<std::string>{"Banana0", "Pear1"}));
}

TEST_F(FruitStall, BeyondTheMostAllowedTheOldestFreeFruitIsDestroyed) {
    ASSERT_EQ(resolver().MaxInstantitedNumber, 3);
    // The window starts at index 1 and wraps after 4, so the seven presses make Banana0, Pear1,
    // Strawberry2, Watermelon3, Apple4, Banana5 and Pear6. Waits of 0.4 s keep each press clear of
    // the 300 ms pause.
    for (int i = 0; i < 7; ++i) {
        press("ButtonAdd");
        stepSeconds(0.4);
    }
    EXPECT_EQ(freeFruits(), (std::vector<std::string>{"Apple4", "Banana5", "Pear6"}))
        << "named across kinds, round the five window fruits";
    for (auto* gone : {"Banana0", "Pear1", "Strawberry2", "Watermelon3"})
        EXPECT_EQ(object(gone), nullptr) << gone << " is destroyed, not kept hidden";
    // A child on the button for a long while: never more soft fruits in the scene than allowed.
    std::size_t most = 0;
    for (int i = 0; i < 25; ++i) {
        press("ButtonAdd");
        step();
        std::size_t soft = 0;
        // Counting scene roots rather than the resolver's list also catches a fruit that left the
        // list but still stands in the scene. A digit in the name marks a free fruit, and the
        // jelly's reference points are left out.
        for (auto& root : world().sceneRoots())
            soft += !root->isDestroyed() && root->getComponent<JellySprite>() &&
                    root->name().find("Ref Point") == std::string::npos &&
                    root->name().find_first_of("0123456789") != std::string::npos;
        most = std::max(most, soft);
        stepSeconds(0.3);
    }
    // Equality also proves that the limit is reached, not just respected.
    EXPECT_EQ(most, 3u);
}

TEST_F(FruitStall, NextAndPreviousWrapRoundAndFlyInFromTheirSide) {
    auto& r = resolver();
    struct Case {
        const char* name;
        int from;
        bool next;
        const char* window;
        float dx; // from its place in the window
    };
    const Case cases[] = {
        {"next from the last", 4, true, "a_apple", -2},
        {"previous from the first", 0, false, "e_watermelon", 2},
        {"next in the middle", 1, true, "c_pear", -2},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Setting the index alone does not change what is seen; ShowCurrent brings the window into
        // line with it.
        r.currentAnimalIndex = c.from;
        r.ShowCurrent();
        // Taken from the fruit at rest before the change, as the window place is the same for the
        // fruit that follows.
        Vec3 home = object(std::string(kFruits) + "/" + window())->transform().position();
        c.next ? r.ShowNext(true) : r.ShowPrev(true);
        // No frame runs between the call and these checks, so the position read is the very start
        // of the flight: 2 units to the left for next, 2 to the right for previous.
        EXPECT_EQ(window(), c.window);
        auto& shown = object(std::string(kFruits) + "/" + window())->transform();
        EXPECT_NEAR(shown.position().x - home.x, c.dx, 1e-4);
        stepSeconds(0.6);
        EXPECT_NEAR(shown.position().x, home.x, 1e-3) << "then it flies into the window";
    }
    // The last case left index 2 showing, so the button leads to index 3.
    press("ButtonChange");
    EXPECT_EQ(window(), "d_strawberry");
}

TEST_F(FruitStall, AFingerTakingHoldOfAFlyingFruitStopsItsFlightAndTheButtonsPopUp) {
    // Checked first, while only the two frames of SetUp have run and the icons are still growing.
    for (auto* b : {"ButtonAdd", "ButtonChange"}) {
        auto* icon = object(std::string(kFruits) + "/" + b + "/Icon");
        ASSERT_NE(icon, nullptr) << b;
        EXPECT_LT(icon->transform().localScale().x, 0.6f) << b << " pops up from small";
    }
    const Vec3 home = object(std::string(kFruits) + "/" + window())->transform().position();
    press("ButtonChange");
    stepSeconds(0.1);
    auto& fruit = object(std::string(kFruits) + "/" + window())->transform();
    // The flight starts 2 units left of home, so a gap above 0.3 shows that the finger will catch
    // the fruit in the air.
    ASSERT_GT(home.x - fruit.position().x, 0.3f) << "still on its way";
    Vec2 from = windowFruit();
    // Straight down and 90 px at most, well short of the 256 px that would let the fruit out.
    std::vector<Vec2> path;
    for (int i = 1; i <= 6; ++i)
        path.push_back(from + Vec2{0, -15.0f * float(i)});
    drag(from, path);
    const Vec3 dropped = fruit.position();
    // As long as a whole flight is given elsewhere, so one that was still running would have
    // carried the fruit back home.
    stepSeconds(0.6);
    EXPECT_NEAR(fruit.position().x, dropped.x, 1e-3) << "where the finger left it";
    EXPECT_NEAR(fruit.position().y, dropped.y, 1e-3);
    for (auto* b : {"ButtonAdd", "ButtonChange"})
        EXPECT_NEAR(object(std::string(kFruits) + "/" + b + "/Icon")->transform().localScale().x, 1,
                    1e-3);
}

// One drag of the window fruit, with the fruit that should show afterwards and how many should be
// free.
struct Drag {
    const char* name;
    Vec2 by; // pixels; a fifth of the 1280 px width is 256
    const char* window;
    std::size_t freeFruits;
};

const Drag kDrags[] = {
    {"right past a fifth of the width", {300, 0}, "c_pear", 0},
    {"left past a fifth of the width", {-300, 0}, "a_apple", 0},
    {"up past a fifth of the width", {0, 300}, "c_pear", 1},
    {"down past a fifth of the width", {0, -300}, "c_pear", 1},
    {"right, short", {150, 0}, "b_banana", 0},
};

TEST_F(FruitStall, ADragFarEnoughChangesOrLetsOutTheFruit) {
    for (auto& d : kDrags) {
        SCOPED_TRACE(d.name);
        // Without a fresh load a case would inherit the window fruit and free fruits of the one
        // before.
        SetUp();
        dragFruit(d.by);
        EXPECT_EQ(window(), d.window);
        EXPECT_EQ(freeFruits().size(), d.freeFruits);
        EXPECT_FALSE(stall().isOpen()) << "a drag is not a tap";
    }
}

} // namespace
} // namespace wm::test
