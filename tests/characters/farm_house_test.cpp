// The farm house as the farm ships it: the window animal talks, every fourth touch or a far drag
// lets it out as a free soft animal, the buttons add and change, and the free animals are
// numbered across species and kept to the most allowed.

#include "characters/animal_controller.h"
#include "characters/character_fixture.h"
#include "characters/farm_house/farm_house_animal_controller.h"
#include "characters/farm_house/farm_house_animals_resolver.h"
#include "platform/objects/game_object.h"
#include "platform/softbody/jelly_sprite.h"

namespace wm::test {
namespace {

// The object that holds the resolver; the window animals and both buttons are its children, so
// their paths start with this.
constexpr const char* kAnimals = "FarmHouse/Animals";

// Reads the house through its resolver: animals() holds the window animals, of which one should be
// active, and instantiated() the free ones.
class FarmHouse : public CharacterFixture {
protected:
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
    // Gives a name only when exactly one animal is shown. Otherwise it gives text such as "(2
    // shown)", which matches no animal, so a failed check prints the count. windowAnimal() builds
    // a path from it and therefore needs exactly one shown.
    std::string window() {
        auto s = shown();
        return s.size() == 1 ? s[0] : "(" + std::to_string(s.size()) + " shown)";
    }
    Vec2 windowAnimal() { return pixelOf(std::string(kAnimals) + "/" + window()); }
    std::vector<std::string> freeAnimals() {
        std::vector<std::string> out;
        for (auto& a : resolver().instantiated())
            out.push_back(a->name());
        return out;
    }
    void press(const char* button) { tapAt(pixelOf(std::string(kAnimals) + "/" + button)); }
    // Finger down on the window animal, moved by `by` pixels over a few frames, and up.
    void dragAnimal(Vec2 by) {
        Vec2 from = windowAnimal();
        std::vector<Vec2> path;
        // Eight equal legs, the last ending exactly at `by`: for 300 px each leg is 37.5 px.
        for (int i = 1; i <= 8; ++i)
            path.push_back(from + by * (float(i) / 8));
        drag(from, path);
        stepSeconds(0.3);
    }
};

TEST_F(FarmHouse, AtStartTheSecondAnimalInNameOrderLooksOut) {
    EXPECT_EQ(shown(), std::vector<std::string>{"b_pig"});
    // Indices start at 0 in name order: a_cow is 0, b_pig 1, and f_duck_man is the last.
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
        stepSeconds(1.5);
        EXPECT_EQ(window(), "b_pig") << touch;
    }
    EXPECT_EQ(playsOf("Sounds/oink"), 3);
    EXPECT_TRUE(freeAnimals().empty());
    // The fourth touch: the pig leaves as "Pig0" and the window moves one on to c_sheep.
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
    // The distance is taken from the configured start and not from the pig's present place, as it
    // may already have moved in the first 0.2 s.
    float appearedAt = resolver().AppearPosition.x;
    stepSeconds(1);
    EXPECT_GT(pig->transform().position().x, appearedAt + 0.5f);
    EXPECT_NEAR(pig->transform().lossyScale().x, resolver().InstantiatedScale, 1e-4);
}

TEST_F(FarmHouse, FreeAnimalsAreNumberedAcrossSpecies) {
    press("ButtonAdd"); // the pig, then the sheep looks out
    stepSeconds(0.5);
    press("ButtonAdd");
    stepSeconds(0.5);
    press("ButtonChange"); // the chicken looks out, the duck next
    // Pressed straight after ButtonChange with no wait, so changing the animal must not hold back
    // the add button. The first duck gets number 2 because two animals of other species came
    // before it.
    press("ButtonAdd");
    stepSeconds(0.5);
    EXPECT_EQ(freeAnimals(), (std::vector<std::string>{"Pig0", "Sheep1", "Duck2"}));
}

TEST_F(FarmHouse, TheAddButtonTwiceWithin300MsMakesOneAnimal) {
    press("ButtonAdd");
    // A tap takes two frames, so this press falls well within the 300 ms and must neither add an
    // animal nor move the window on to the chicken.
    press("ButtonAdd");
    stepSeconds(0.5);
    EXPECT_EQ(freeAnimals().size(), 1u);
    EXPECT_EQ(window(), "c_sheep") << "one step";
    press("ButtonAdd");
    stepSeconds(0.5);
    EXPECT_EQ(freeAnimals().size(), 2u);
}

TEST_F(FarmHouse, BeyondTheMostAllowedTheOldestIsDeactivatedNotDestroyed) {
    // The four presses below pass the limit by exactly one only while it is 3, so the test stops
    // here if the template changes.
    ASSERT_EQ(resolver().MaxInstantitedNumber, 3);
    for (int i = 0; i < 4; ++i) {
        press("ButtonAdd");
        // Longer than the 300 ms in which a second press is ignored, so each of the four presses
        // counts.
        stepSeconds(0.4);
    }
    EXPECT_EQ(freeAnimals(), (std::vector<std::string>{"Sheep1", "Chicken2", "Duck3"}));
    auto* oldest = object("Pig0");
    ASSERT_NE(oldest, nullptr) << "still in the scene";
    EXPECT_FALSE(oldest->activeSelf());
    EXPECT_FALSE(oldest->isDestroyed());
}

// One drag with the window animal and the number of free animals expected after it.
struct Drag {
    const char* name;
    Vec2 by; // pixels; a fifth of the 1280 px width is 256
    const char* window;
    std::size_t freeAnimals;
};

// Sideways drags past 256 px change the animal, vertical ones let it out and show the next. The
// 200 px drag is over a fifth of the height (144 px) but under 256, so it tells the two measures
// apart.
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
        // Loads the scene afresh, so each drag starts with b_pig in the window and no free
        // animals.
        SetUp();
        Vec2 from = windowAnimal();
        dragAnimal(d.by);
        EXPECT_EQ(window(), d.window);
        EXPECT_EQ(freeAnimals().size(), d.freeAnimals);
        // Only the drags that are too short leave the pig in the window.
        if (std::string(d.window) == "b_pig") {
            Vec2 now = windowAnimal();
            EXPECT_NEAR(now.x, from.x + d.by.x, 30) << "it stays where it was dropped";
            EXPECT_NEAR(now.y, from.y + d.by.y, 30);
        }
    }
}

TEST_F(FarmHouse, AnAnimalShownAgainIsBackInTheWindowAndKeepsItsCount) {
    tapAt(windowAnimal());
    stepSeconds(1.5);
    // At 150 px this is below the 256 px limit, so the pig stays and the drag merely counts as its
    // second touch.
    dragAnimal({150, 0});
    // This press and the five below make six changes, one full round of the six animals.
    press("ButtonChange");
    for (int i = 0; i < 5; ++i)
        press("ButtonChange"); // round the six animals to the pig
    EXPECT_EQ(window(), "b_pig");
    auto& pig = *object("FarmHouse/Animals/b_pig")->getComponent<FarmHouseAnimalController>();
    EXPECT_EQ(pig.clickCounter(), 2) << "the tap and the drag began on it";
    // These are touches 3 and 4. Had the count started again when the pig was hidden, they would
    // be 1 and 2 and nothing would be let out.
    for (int i = 0; i < 2; ++i) {
        tapAt(windowAnimal());
        stepSeconds(1.5);
    }
    EXPECT_EQ(freeAnimals(), std::vector<std::string>{"Pig0"}) << "its earlier touches counted";
}

TEST_F(FarmHouse, NextAndPreviousWrapRound) {
    auto& r = resolver();
    // Sets the index without changing what is shown, so b_pig is still in the window. ShowNext()
    // must hide it as well as wrap from 5 to 0, or window() would report two shown.
    r.currentAnimalIndex = int(r.animals().size()) - 1;
    r.ShowNext(false);
    EXPECT_EQ(window(), "a_cow");
    r.ShowPrev(false);
    EXPECT_EQ(window(), "f_duck_man");
}

} // namespace
} // namespace wm::test
