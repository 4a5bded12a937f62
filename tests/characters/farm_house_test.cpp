// The farm house as the farm ships it: the window animal talks, every fourth touch or a far drag
// lets it out as a free soft animal, the buttons add and change, and the free animals are
// numbered across species and kept to the most allowed. A new window animal glides into the
// window, the buttons pop up and shrink away, and a knock on the house squashes it.

#include "characters/animal_controller.h"
#include "characters/character_fixture.h"
#include "characters/farm_house/farm_house_animal_controller.h"
#include "characters/farm_house/farm_house_animals_resolver.h"
#include "characters/farm_house/farm_house_controller.h"
#include "platform/objects/game_object.h"
#include "platform/softbody/jelly_sprite.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace wm::test {
namespace {

constexpr const char* kAnimals = "FarmHouse/Animals";

// Drives the shipped FarmHouse template with touches and reads the result from its resolver: which
// window animal is shown and which free animals exist. Components and transforms are looked up at
// each call, because some tests load the scene again halfway.
class FarmHouse : public CharacterFixture {
protected:
    // Tests with a table of cases also call this at the start of each case, to begin with a new
    // house. Plays are cleared last, so sounds made while loading aren't counted.
    void SetUp() override {
        loadCharacters(
            {R"({"name": "FarmHouse", "template": "FarmHouse", "position": [-4.3, -1.25]})"});
        step(2);
        recorder().clearPlays();
    }
    FarmHouseAnimalsResolver& resolver() {
        return *object(kAnimals)->getComponent<FarmHouseAnimalsResolver>();
    }
    // The names of the window animals that are shown.
    std::vector<std::string> shown() {
        std::vector<std::string> out;
        for (auto& a : resolver().animals())
            if (a->activeSelf()) out.push_back(a->name());
        return out;
    }
    // When the number shown isn't exactly one, the text, such as "(2 shown)", matches no animal's
    // name, so a comparison fails and prints the count.
    std::string window() {
        auto s = shown();
        return s.size() == 1 ? s[0] : "(" + std::to_string(s.size()) + " shown)";
    }
    Vec2 windowAnimal() { return pixelOf(std::string(kAnimals) + "/" + window()); }
    // Needs exactly one animal shown; otherwise the path finds no object and the pointer isn't
    // checked.
    Transform& windowTransform() {
        return object(std::string(kAnimals) + "/" + window())->transform();
    }
    // The drawing of a button; -1 when it has none of its own.
    float iconScale(const char* button) {
        // Measures the Icon child, since the pop and shrink act on it while the button keeps its
        // own scale.
        auto* icon = object(std::string(kAnimals) + "/" + button + "/Icon");
        return icon ? icon->transform().localScale().x : -1;
    }
    std::vector<std::string> freeAnimals() {
        std::vector<std::string> out;
        for (auto& a : resolver().instantiated())
            out.push_back(a->name());
        return out;
    }
    void press(const char* button) { tapAt(pixelOf(std::string(kAnimals) + "/" + button)); }
    // Finger down on the window animal, moved by `by` pixels over a few frames, and up.
    void dragAnimal(Vec2 by) {
        // The start is read once, before the finger goes down, because the animal moves with the
        // drag. A drag of 300 px goes in 8 moves of 37.5 px.
        Vec2 from = windowAnimal();
        std::vector<Vec2> path;
        for (int i = 1; i <= 8; ++i)
            path.push_back(from + by * (float(i) / 8));
        drag(from, path);
        // The end of a swipe can be held back for a moment; this lets it arrive before the test
        // looks.
        stepSeconds(0.3);
    }
};

// The index counts from 0 over a_cow, b_pig, c_sheep and so on, so 1 is the pig.
TEST_F(FarmHouse, AtStartTheSecondAnimalInNameOrderLooksOut) {
    EXPECT_EQ(shown(), std::vector<std::string>{"b_pig"});
    EXPECT_EQ(resolver().currentAnimalIndex, 1);
    EXPECT_TRUE(isActive("FarmHouse/Animals/ButtonAdd"));
    EXPECT_TRUE(isActive("FarmHouse/Animals/ButtonChange"));
    EXPECT_TRUE(freeAnimals().empty());
}

TEST_F(FarmHouse, EveryFourthTouchLetsTheAnimalOutAndShowsTheNext) {
    for (int touch = 1; touch <= 3; ++touch) {
        tapAt(windowAnimal());
        EXPECT_TRUE(isActive("FarmHouse/Animals/b_pig/mouth_curious")) << "talking";
        EXPECT_FALSE(isActive("FarmHouse/Animals/b_pig/eye_r"));
        // Lets the talk finish, so the next tap counts as a new touch of a quiet animal.
        stepSeconds(1.5);
        EXPECT_EQ(window(), "b_pig") << touch;
    }
    EXPECT_EQ(playsOf("Sounds/oink"), 3);
    EXPECT_TRUE(freeAnimals().empty());
    // The fourth touch lets the pig out: it becomes the free animal Pig0 and the sheep takes its
    // place in the window.
    tapAt(windowAnimal());
    stepSeconds(1.5);
    EXPECT_EQ(freeAnimals(), std::vector<std::string>{"Pig0"});
    EXPECT_EQ(window(), "c_sheep");
    EXPECT_EQ(playsOf("Sounds/appear_1"), 1);
}

TEST_F(FarmHouse, AFreeAnimalSpringsInFromWhereItAppears) {
    press("ButtonAdd");
    stepSeconds(0.2);
    auto* pig = object("Pig0");
    ASSERT_NE(pig, nullptr);
    EXPECT_NE(pig->getComponent<AnimalController>(), nullptr) << "a soft animal of its own";
    float appearedAt = resolver().AppearPosition.x;
    stepSeconds(1);
    EXPECT_GT(pig->transform().position().x, appearedAt + 0.5f);
    // The world scale is compared, so the scale of any parent counts too.
    EXPECT_NEAR(pig->transform().lossyScale().x, resolver().InstantiatedScale, 1e-4);
}

// The number in a name comes from one count shared by all species: Pig0 is followed by Sheep1, not
// Sheep0. Changing the window animal uses up no number, so the skipped chicken leaves no gap.
TEST_F(FarmHouse, FreeAnimalsAreNumberedAcrossSpecies) {
    press("ButtonAdd"); // the pig, then the sheep looks out
    stepSeconds(0.5);
    press("ButtonAdd");
    stepSeconds(0.5);
    press("ButtonChange"); // the chicken looks out, the duck next
    press("ButtonAdd");
    stepSeconds(0.5);
    EXPECT_EQ(freeAnimals(), (std::vector<std::string>{"Pig0", "Sheep1", "Duck2"}));
}

// A press takes two frames, so the first two fall well within 300 ms of each other and the second
// is ignored. The half second after them is longer than that, so the third counts.
TEST_F(FarmHouse, TheAddButtonTwiceWithin300MsMakesOneAnimal) {
    press("ButtonAdd");
    press("ButtonAdd");
    stepSeconds(0.5);
    EXPECT_EQ(freeAnimals().size(), 1u);
    EXPECT_EQ(window(), "c_sheep") << "one step";
    press("ButtonAdd");
    stepSeconds(0.5);
    EXPECT_EQ(freeAnimals().size(), 2u);
}

// With 3 allowed, the fourth add pushes Pig0 off the list, while the others keep their numbers and
// order. The 0.4 s between presses stays clear of the add button's 300 ms limit.
TEST_F(FarmHouse, BeyondTheMostAllowedTheOldestIsDeactivatedNotDestroyed) {
    ASSERT_EQ(resolver().MaxInstantitedNumber, 3);
    for (int i = 0; i < 4; ++i) {
        press("ButtonAdd");
        stepSeconds(0.4);
    }
    EXPECT_EQ(freeAnimals(), (std::vector<std::string>{"Sheep1", "Chicken2", "Duck3"}));
    auto* oldest = object("Pig0");
    ASSERT_NE(oldest, nullptr) << "still in the scene";
    EXPECT_FALSE(oldest->activeSelf());
    EXPECT_FALSE(oldest->isDestroyed());
}

struct Drag {
    const char* name;
    Vec2 by; // pixels; a fifth of the 1280 px width is 256
    const char* window;
    std::size_t freeAnimals;
};

// Both directions are held against 256 px, a fifth of the width. That is why 200 px up does
// nothing, though it is more than a fifth of the height (720 / 5 = 144). Sideways only changes the
// animal; up or down also lets one out.
const Drag kDrags[] = {
    {"right past a fifth of the width", {300, 0}, "c_sheep", 0},
    {"left past a fifth of the width", {-300, 0}, "a_cow", 0},
    {"up past a fifth of the width", {0, 300}, "c_sheep", 1},
    {"down past a fifth of the width", {0, -300}, "c_sheep", 1},
    {"up past a fifth of the height only", {0, 200}, "b_pig", 0},
    {"right, short", {150, 0}, "b_pig", 0},
};

TEST_F(FarmHouse, ADragFarEnoughChangesOrLetsOutTheAnimalMeasuredOnTheWidth) {
    for (auto& d : kDrags) {
        SCOPED_TRACE(d.name);
        SetUp();
        Vec2 from = windowAnimal();
        dragAnimal(d.by);
        EXPECT_EQ(window(), d.window);
        EXPECT_EQ(freeAnimals().size(), d.freeAnimals);
        // Only the drags that fall short leave the pig in the window, so only then is there a drop
        // point to compare.
        if (std::string(d.window) == "b_pig") {
            Vec2 now = windowAnimal();
            EXPECT_NEAR(now.x, from.x + d.by.x, 30) << "it stays where it was dropped";
            EXPECT_NEAR(now.y, from.y + d.by.y, 30);
        }
    }
}

// Touches belong to the animal and outlast its time out of the window. A tap and a short drag make
// 2, six presses go round the six animals back to the pig, and two more taps reach the 4 that let
// it out.
TEST_F(FarmHouse, AnAnimalShownAgainIsBackInTheWindowAndKeepsItsCount) {
    tapAt(windowAnimal());
    stepSeconds(1.5);
    dragAnimal({150, 0});
    press("ButtonChange");
    for (int i = 0; i < 5; ++i)
        press("ButtonChange"); // round the six animals to the pig
    EXPECT_EQ(window(), "b_pig");
    auto& pig = *object("FarmHouse/Animals/b_pig")->getComponent<FarmHouseAnimalController>();
    EXPECT_EQ(pig.clickCounter(), 2) << "the tap and the drag began on it";
    for (int i = 0; i < 2; ++i) {
        tapAt(windowAnimal());
        stepSeconds(1.5);
    }
    EXPECT_EQ(freeAnimals(), std::vector<std::string>{"Pig0"}) << "its earlier touches counted";
}

TEST_F(FarmHouse, NextAndPreviousWrapRound) {
    auto& r = resolver();
    // Sets the index by hand, without a Show call, to stand on the last animal. window() gives a
    // name only when one animal shows, so the check also proves that the pig from the start was
    // hidden.
    r.currentAnimalIndex = int(r.animals().size()) - 1;
    r.ShowNext(false);
    EXPECT_EQ(window(), "a_cow");
    r.ShowPrev(false);
    EXPECT_EQ(window(), "f_duck_man");
}

TEST_F(FarmHouse, ANewWindowAnimalGlidesIntoTheWindowFromItsSide) {
    struct Case {
        const char* name;
        std::function<void()> act;
        const char* window;
        // -1 is left of the window and 1 is right. Multiplying the offset by it makes the distance
        // positive on the expected side, so one comparison serves both.
        float side; // which side of the window it starts from
    };
    const Case cases[] = {
        {"the change button", [&] { press("ButtonChange"); }, "c_sheep", -1},
        {"the add button", [&] { press("ButtonAdd"); }, "c_sheep", -1},
        {"next", [&] { resolver().ShowNext(true); }, "c_sheep", -1},
        {"previous", [&] { resolver().ShowPrev(true); }, "a_cow", 1},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // The resting place is taken from the pig before the change, since the next animal must
        // end at the same spot.
        const Vec3 home = windowTransform().position();
        c.act();
        ASSERT_EQ(window(), c.window);
        EXPECT_GT((windowTransform().position().x - home.x) * c.side, 1.5f) << "beside the window";
        // Long enough for the glide to end.
        stepSeconds(0.6);
        EXPECT_NEAR(windowTransform().position().x, home.x, 1e-3) << "then in it";
        EXPECT_NEAR(windowTransform().position().y, home.y, 1e-3);
    }
}

TEST_F(FarmHouse, AFingerTakingHoldOfAGlidingAnimalStopsTheGlide) {
    const Vec3 home = windowTransform().position();
    press("ButtonChange");
    // A moment into the glide, so the finger meets the animal while it is still moving.
    stepSeconds(0.1);
    ASSERT_EQ(window(), "c_sheep");
    Vec2 from = windowAnimal();
    ASSERT_GT(home.x - windowTransform().position().x, 0.3f) << "still on its way";
    // Six moves of 15 px make 90 px, short of the 256 that would let the animal out. With 720 px
    // for 10 units, that is 1.25 units down, well past the 0.3 asked for at the end.
    std::vector<Vec2> path;
    for (int i = 1; i <= 6; ++i)
        path.push_back(from + Vec2{0, -15.0f * float(i)}); // short, and down: it stays in
    drag(from, path);
    const Vec3 dropped = windowTransform().position();
    // Time enough for a glide that was still running to carry the animal home, which would show in
    // the position.
    stepSeconds(0.6);
    EXPECT_EQ(window(), "c_sheep");
    EXPECT_NEAR(windowTransform().position().x, dropped.x, 1e-3) << "where the finger left it";
    EXPECT_NEAR(windowTransform().position().y, dropped.y, 1e-3);
    EXPECT_LT(windowTransform().position().y, home.y - 0.3f);
}

TEST_F(FarmHouse, TheButtonsPopUpWhenShownAndShrinkAwayBeforeTheyHide) {
    // Checked right after the two frames of SetUp(), while the icons are still growing.
    for (auto* b : {"ButtonAdd", "ButtonChange"})
        EXPECT_LT(iconScale(b), 0.6f) << b << " pops up from small";
    stepSeconds(0.5);
    for (auto* b : {"ButtonAdd", "ButtonChange"})
        EXPECT_NEAR(iconScale(b), 1, 1e-3) << b;
    auto& house = *object("FarmHouse")->getComponent<FarmHouseController>();
    // Forget() starts the hiding without waiting for it, so the test can step the frames and look
    // halfway.
    house.HideAnimal().Forget();
    stepSeconds(0.2);
    for (auto* b : {"ButtonAdd", "ButtonChange"}) {
        EXPECT_TRUE(isActive(std::string(kAnimals) + "/" + b)) << b << " still shrinking";
        EXPECT_LT(iconScale(b), 0.6f) << b;
    }
    // Half a second after the hide began, the shrinking is over and the buttons are switched off.
    stepSeconds(0.3);
    EXPECT_FALSE(isActive("FarmHouse/Animals/ButtonAdd"));
    EXPECT_FALSE(isActive("FarmHouse/Animals/ButtonChange"));
    house.ShowAnimal();
    step();
    EXPECT_TRUE(isActive("FarmHouse/Animals/ButtonAdd"));
    EXPECT_LT(iconScale("ButtonAdd"), 0.6f) << "pops up again";
    stepSeconds(0.5);
    EXPECT_NEAR(iconScale("ButtonAdd"), 1, 1e-3);
    // Compared exactly, without a tolerance, because this scale must not be touched at all.
    EXPECT_EQ(object("FarmHouse/Animals/ButtonAdd")->transform().localScale().x, 0.8f)
        << "the button's own size, and so its collider, never changes";
}

// Taps once on the wall and once on the window animal, and watches the house's height scale. The
// rest scale is read before the first tap, and both cases must come back to it.
TEST_F(FarmHouse, AKnockOnTheHouseSquashesItAndItSpringsBack) {
    auto& house = object("FarmHouse")->transform();
    const Vec2 rest = house.localScale();
    struct Case {
        const char* name;
        // A function, so the pixel is worked out at the moment of the tap and not when the table
        // is built.
        std::function<Vec2()> where;
        bool knocks;
    };
    const Case cases[] = {
        {"the wall",
         [&] {
             return pixelOf(Vec2{-5.4f, -0.9f});
         },
         true},
        {"the window animal", [&] { return windowAnimal(); }, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        recorder().clearPlays();
        tapAt(c.where());
        // The squash is short and may peak in any of these frames, so the largest distance from
        // rest is kept instead of one reading.
        float most = 0;
        for (int i = 0; i < 12; ++i) {
            step();
            most = std::max(most, std::abs(house.localScale().y - rest.y));
        }
        if (c.knocks) {
            EXPECT_GT(most, 0.02f) << "the house answers";
            EXPECT_EQ(playsOf("Sounds/tap_soft"), 1);
        } else {
            // Exactly zero: a tap that the animal takes must not move the house's scale even
            // slightly.
            EXPECT_EQ(most, 0) << "the animal answers, not the house";
            EXPECT_EQ(playsOf("Sounds/tap_soft"), 0);
        }
        // Lets the spring die down, so the next case starts from a house at rest.
        stepSeconds(1.5);
        EXPECT_NEAR(house.localScale().x, rest.x, 1e-4);
        EXPECT_NEAR(house.localScale().y, rest.y, 1e-4);
    }
}

} // namespace
} // namespace wm::test
