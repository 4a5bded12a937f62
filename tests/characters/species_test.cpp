// Every species is a scene type of its own that only names itself; the chick alone has a face
// of its own.

#include "characters/animal_controller.h"
#include "characters/big_vegetable_controller.h"
#include "characters/character_fixture.h"
#include "platform/scene/component_registry.h"

namespace wm::test {
namespace {

// Checks that each listed controller can be created by its type name, derives from the expected
// base class, reports its prefix and has the shared sound fields. The two tables hold the expected
// names, and expectSpecies runs the checks for one row, with the base class as its template
// argument. The last test instead loads a chick and a cow into a scene and compares their faces
// after a tap on each.
struct Species {
    const char* type;
    const char* prefix;
};

// The prefix cannot be derived from the type name: DuckController goes with duckSmall, not duck. A
// new animal therefore needs both strings spelled out.
const Species kAnimals[] = {
    {"CatController", "cat"},         {"ChickenSmallController", "chickenSmall"},
    {"CowController", "cow"},         {"DogController", "dog"},
    {"DonkeyController", "donkey"},   {"DuckController", "duckSmall"},
    {"GoatController", "goat"},       {"HorseController", "horse"},
    {"PigController", "pig"},         {"RabbitController", "rabbit"},
    {"SheepController", "sheep"},     {"TurkeyController", "turkey"},
    {"DuckManController", "duckMan"},
};

const Species kVegetables[] = {
    {"AppleController", "apple"},       {"BananaController", "banana"},
    {"BeetrootController", "beetroot"}, {"CarrotController", "carrot"},
    {"CornController", "corn"},         {"CucumberController", "cucumber"},
    {"EggplantController", "eggplant"}, {"OnionController", "onion"},
    {"PearController", "pear"},         {"PepperController", "pepper"},
    {"PumpkinController", "pumpkin"},   {"StrawberryController", "strawberry"},
    {"TomatoController", "tomato"},     {"WatermelonController", "watermelon"},
};

template <class Base>
void expectSpecies(const Species& s) {
    SCOPED_TRACE(s.type);
    auto& registry = ComponentRegistry::instance();
    auto made = registry.create(s.type);
    // ASSERT returns from this function only, so the caller's loop goes on to the next species
    // after a failure.
    ASSERT_NE(made, nullptr) << "not a scene type";
    auto* character = dynamic_cast<Base*>(made.get());
    ASSERT_NE(character, nullptr);
    EXPECT_EQ(character->prefix(), s.prefix);
    auto* type = registry.find(s.type);
    for (auto* field : {"TickleSound", "TalkSound", "HiccupSound", "SneezeSound", "SnoringSound",
                        "FastSwipeSound"})
        EXPECT_NE(registry.findField(*type, field), nullptr) << field;
}

TEST(Species, EveryAnimalIsASceneTypeWithItsPrefixAndSounds) {
    for (auto& s : kAnimals)
        expectSpecies<AnimalController>(s);
    // Only the cow is looked up for these two fields; the other animals are not checked for them.
    auto* cow = ComponentRegistry::instance().find("CowController");
    for (auto* field : {"SpitSound", "EatingSound"})
        EXPECT_NE(ComponentRegistry::instance().findField(*cow, field), nullptr) << field;
}

TEST(Species, EveryBigVegetableIsASceneTypeWithItsPrefixAndSounds) {
    for (auto& s : kVegetables)
        expectSpecies<BigVegetableController>(s);
    auto* carrot = ComponentRegistry::instance().find("CarrotController");
    EXPECT_NE(ComponentRegistry::instance().findField(*carrot, "GiggleSound"), nullptr);
    // The lookup has to come back null, so giving the carrot a SpitSound would fail this test.
    EXPECT_EQ(ComponentRegistry::instance().findField(*carrot, "SpitSound"), nullptr)
        << "vegetables do not spit";
}

using Chick = CharacterFixture;

TEST_F(Chick, TheChickHasNoMouthInItsNormalFace) {
    // The cow is the control: tapped in the same way, it must show mouth_standard, so the chick's
    // lack of a mouth cannot come from the tap or the waiting time.
    loadCharacters(
        {character("Chick", "ChickenSmallController", 0, -2.5f, R"("TalkSound": "Sounds/cluck")"),
         character("Cow", "CowController", 4, -2.5f, R"("TalkSound": "Sounds/moo")")});
    settle();
    tapAt(pixelOf("Chick/talkArea"));
    tapAt(pixelOf("Cow/talkArea"));
    stepSeconds(1.5);
    EXPECT_EQ(face("Chick"), "eye_r eye_l");
    EXPECT_EQ(face("Cow"), "eye_r eye_l mouth_standard");
}

} // namespace
} // namespace wm::test
