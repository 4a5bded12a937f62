// The find-the-pair game, driven through real frames and taps: the containers drop in left,
// right, middle; a right tap sends the partner beside the large picture with the success sound
// and a new pair follows; a wrong tap flashes red in silence; a tap on two containers counts for
// the right-most; a second tap during a container's own answer does nothing; the pool starts
// over in a fresh order when no free pair name is left; and a broken list is refused at load.

#include "characters/character_fixture.h"
#include "platform/objects/game_object.h"
#include "platform/render/sprite_renderer.h"
#include "world/pairs/selector_controller.h"

#include <fmt/format.h>
#include <set>

namespace wm::test {
namespace {

// Writes a small pair game as scene text and plays it in real time with taps. The entries text
// becomes the controller's object list inside pairsScene, and PairGame loads the result and finds
// out which container holds the partner, since the pictures are dealt in shuffled order. Most
// waits follow the game's own timing: the containers must have dropped in before a tap, and a
// round must run to its end before the next. The broken lists reuse the same text but load it
// directly, to look at the failed load.
std::string entries(const std::vector<std::string>& pictures, int copies = 2) {
    // Each picture gets its entries in a row, two by default because a pair name on a single entry
    // is refused: Cow and Pig give four entries with two names.
    std::string out;
    for (auto& p : pictures)
        for (int i = 0; i < copies; ++i)
            out += fmt::format(R"({}{{"GameObj": "Pair{}", "PairName": "{}", "LocalScale": 0.7}})",
                               out.empty() ? "" : ", ", p, p);
    return out;
}

// The game with three containers; `containerWidth` wide colliders let one tap touch several.
std::string pairsScene(const std::string& objects, float containerWidth = 2.5f,
                       const std::string& extra = "") {
    // All three containers are written at the same x = 0; the controller itself spreads them over
    // the screen.
    std::string containers;
    for (int i = 0; i < 3; ++i)
        containers += fmt::format(
            R"({}{{"name": "Container{}", "position": [0, -2.85], "components": [
                {{"type": "SpriteRenderer", "sprite": "pairs/pair_container"}},
                {{"type": "BoxCollider2D", "isTrigger": true, "size": [{}, 2.3]}},
                {{"type": "Taggable", "Tags": ["pairContainer"]}}]}})",
            i ? ", " : "", i, containerWidth);
    // A non-empty `extra` lands right after the Objects array, so it has to begin with a comma.
    // The two delays of 1 second are counted on by playRound and by the right tap test.
    return fmt::format(R"({{"name": "Pairs", "components": [{{"type": "SelectorController",
        "Containers": ["Pairs/Container0", "Pairs/Container1", "Pairs/Container2"],
        "FirstPlaceholder": "Pairs/First", "SecondPlaceholder": "Pairs/Second",
        "SoundOnSuccess": "Sounds/pair_success", "CorrectTimerDelayInSec": 1,
        "DelayToShowNewPairAfterSuccessInSec": 1, "Objects": [{}] {}}}],
        "children": [{{"name": "First", "position": [-1.5, 0.3]}},
                     {{"name": "Second", "position": [1.5, 0.3]}}, {}]}})",
                       objects, extra, containers);
}

// Accepts only a colour close to full red, so a container still fading towards red or back to
// white does not pass.
bool isRed(Color c) {
    return c.r > 0.95f && c.g < 0.2f && c.b < 0.2f;
}

class PairGame : public CharacterFixture {
protected:
    // Four names for three containers leave one name spare after the first deal; the test of the
    // emptied pool passes three instead.
    void load(const std::string& pictures = entries({"Cow", "Pig", "Duck", "Carrot"}),
              float containerWidth = 2.5f) {
        loadCharacters({pairsScene(pictures, containerWidth)});
    }
    SelectorController& game() { return *object("Pairs")->getComponent<SelectorController>(); }
    GameObject& container(int i) { return *object(fmt::format("Pairs/Container{}", i)); }
    Color colorOf(int i) { return container(i).getComponent<SpriteRenderer>()->color; }
    // The built scene gives containers no children, so a first child is the small picture the game
    // put there, and null means the container is empty.
    GameObject* childOf(int i) {
        auto& t = container(i).transform();
        return t.childCount() ? &t.child(0)->gameObject() : nullptr;
    }
    // Compares the object itself with the controller's target, not its name. Testing the child for
    // null first keeps an empty container from matching an empty target. Gives -1 when no
    // container holds the partner.
    int rightContainer() {
        for (int i = 0; i < 3; ++i)
            if (childOf(i) && childOf(i) == game().smallObjectTarget()->Instation.get()) return i;
        return -1;
    }
    // The first filled container that does not hold the partner, or -1 if there is none.
    int wrongContainer() {
        for (int i = 0; i < 3; ++i)
            if (childOf(i) && i != rightContainer()) return i;
        return -1;
    }
    void tapContainer(int i) { tapAt(pixelOf(container(i).transform().position().xy())); }
    // Plays one round to the next pair: the right tap, the fly, the wait, the pause, the slide.
    void playRound() {
        int right = rightContainer();
        ASSERT_GE(right, 0) << "a container holds the partner";
        tapContainer(right);
        // 7.7 seconds in all. The two whole seconds are the delays written in pairsScene, so a
        // change there has to be made here too.
        stepSeconds(2.2 + 1 + 1.3 + 1 + 2.2);
    }
};

TEST_F(PairGame, ContainersDropInLeftThenRightThenMiddleToThirdsOfTheScreen) {
    load();
    // The view is 10 high and 10 * 16 / 9 = 17.78 wide, so a quarter of it puts the containers at
    // x = -4.44, 0 and 4.44.
    float restY = -2.85f, width = 2 * 5 * 16.f / 9.f;
    step();
    stepSeconds(0.45); // the left one has begun; the others wait
    // A container starts 10 above its rest, at y = 7.15. Below 6.65 it counts as dropping; within
    // 0.01 of 7.15 it counts as still waiting.
    EXPECT_LT(container(0).transform().position().y, restY + 9.5f);
    EXPECT_NEAR(container(2).transform().position().y, restY + 10, 0.01f);
    stepSeconds(0.5);
    EXPECT_LT(container(2).transform().position().y, restY + 9.5f);
    EXPECT_NEAR(container(1).transform().position().y, restY + 10, 0.01f);
    stepSeconds(2.6);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(container(i).transform().position().y, restY, 0.02f) << i;
        EXPECT_NEAR(container(i).transform().position().x, (i - 1) * 0.25f * width, 0.01f) << i;
        ASSERT_NE(childOf(i), nullptr) << "every container holds a small picture";
    }
    std::set<std::string> names;
    for (int i = 0; i < 3; ++i)
        names.insert(childOf(i)->name());
    EXPECT_EQ(names.size(), 3u) << "three different pair names";
    EXPECT_GE(rightContainer(), 0);
    EXPECT_EQ(log.count(LogLevel::Error) + log.count(LogLevel::Warning), 0u);
}

TEST_F(PairGame, ARightTapSendsThePartnerBesideTheLargeOneWithTheSuccessSoundThenANewPairComes) {
    load();
    stepSeconds(3.5);
    recorder().clearPlays();
    int right = rightContainer();
    // Taken before the tap, because the picture leaves the container on its flight and can't be
    // found through it afterwards.
    GameObject* partner = childOf(right);
    const SelectableObject* before = game().bigObject();
    // A copy of the name, since the controller's big object is another one by the end of the
    // round.
    std::string firstName = before->PairName;
    tapContainer(right);
    EXPECT_EQ(played(), std::vector<std::string>{"Sounds/pair_success"});
    stepSeconds(2.1);
    EXPECT_EQ(childOf(right), nullptr);
    EXPECT_NEAR(partner->transform().position().x, 1.5f, 0.05f) << "beside the large one";
    EXPECT_GT(container(right).transform().position().y, 4) << "the emptied one is out of view";
    // With the 2.1 seconds above this makes 7.7, the same full round as in playRound.
    stepSeconds(1 + 1.3 + 1 + 2.3);
    EXPECT_NE(game().bigObject()->PairName, firstName);
    EXPECT_NEAR(container(right).transform().position().y, -2.85f, 0.05f) << "dropped back";
    EXPECT_GE(rightContainer(), 0) << "the new partner is in a container";
}

TEST_F(PairGame, AWrongTapFlashesRedAndMakesNoSound) {
    load();
    stepSeconds(3.5);
    recorder().clearPlays();
    int wrong = wrongContainer();
    tapContainer(wrong);
    // The flash is sampled twice: red half a second after the tap, white again at 1.1 seconds.
    stepSeconds(0.5);
    EXPECT_TRUE(isRed(colorOf(wrong)));
    stepSeconds(0.6);
    EXPECT_EQ(colorOf(wrong), Color::white());
    EXPECT_TRUE(played().empty());
    EXPECT_NE(childOf(wrong), nullptr) << "the picture stays";
}

TEST_F(PairGame, ATapTouchingAllThreeContainersCountsForTheRightMost) {
    // A collider 30 wide reaches 15 to each side, so even the container at x = 4.44 covers from
    // -10.56 to 19.44 and the tap at x = 0 touches all three.
    load(entries({"Cow", "Pig", "Duck", "Carrot"}), 30); // every collider spans the screen
    stepSeconds(3.5);
    // The deal is random, so the right-most container may hold the partner or not. Either way it
    // alone must answer: with the success sound or with the red flash.
    bool rightIsLast = rightContainer() == 2;
    recorder().clearPlays();
    tapAt(pixelOf(Vec2{0, -2.85f}));
    stepSeconds(0.5);
    EXPECT_EQ(colorOf(0), Color::white());
    EXPECT_EQ(colorOf(1), Color::white());
    if (rightIsLast)
        EXPECT_EQ(played(), std::vector<std::string>{"Sounds/pair_success"});
    else
        EXPECT_TRUE(isRed(colorOf(2)));
}

TEST_F(PairGame, ASecondTapDuringTheOwnAnswerDoesNothingButAnotherContainerAnswersAtOnce) {
    load();
    stepSeconds(3.5);
    int wrong = wrongContainer();
    // The indices 0, 1 and 2 add up to 3, so taking two away leaves the third: wrong 0 and right 2
    // give 1.
    int other = 3 - wrong - rightContainer();
    tapContainer(wrong);
    stepSeconds(0.7);
    tapContainer(wrong); // would turn it red again if it restarted
    // Now 1.1 seconds after the first tap. A flash restarted by the second tap would be only 0.4
    // seconds old and not yet white.
    stepSeconds(0.4);
    EXPECT_EQ(colorOf(wrong), Color::white()) << "the first flash ended on time";
    tapContainer(other);
    tapContainer(wrong);
    // The two taps take frames themselves, so this shorter wait catches both flashes near their
    // red middle.
    stepSeconds(0.47);
    EXPECT_TRUE(isRed(colorOf(other)));
    EXPECT_TRUE(isRed(colorOf(wrong))) << "a new tap after the flash answers again";
}

TEST_F(PairGame, WhenNoFreePairNameIsLeftThePoolStartsOverAndPlayGoesOn) {
    load(entries({"Cow", "Pig", "Duck"})); // exactly three names: every round runs the pool dry
    stepSeconds(3.5);
    std::vector<std::vector<int>> orders{game().listOrder()};
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        playRound();
        ASSERT_GE(rightContainer(), 0);
        for (int i = 0; i < 3; ++i)
            EXPECT_NE(childOf(i), nullptr);
        orders.push_back(game().listOrder());
    }
    // A shuffle may repeat an order, so among the six orders only one has to differ from the rest.
    EXPECT_GT(std::set<std::vector<int>>(orders.begin(), orders.end()).size(), 1u)
        << "the list was shuffled afresh";
    EXPECT_EQ(log.count(LogLevel::Warning), 0u);
}

TEST_F(PairGame, WithoutAScaleWhenBigTheLargePictureKeepsItsTemplatesScale) {
    load(entries({"Cow", "Pig", "Duck"}));
    stepSeconds(2.5);
    auto* big = game().bigObject()->Instation.get();
    ASSERT_NE(big, nullptr);
    // The entries carry a LocalScale of 0.7, so a 1 here shows that this value is not used for the
    // large picture.
    EXPECT_FLOAT_EQ(big->transform().localScale().x, 1);
    EXPECT_NEAR(big->transform().position().x, -1.5f, 0.05f) << "slid in to the first placeholder";
}

struct BrokenList {
    // Becomes the last part of the test's name, where GoogleTest takes only letters, digits and
    // underscores.
    const char* name;
    std::string objects;
    const char* reason;
};

class BrokenPairList : public PairGame, public ::testing::WithParamInterface<BrokenList> {};

TEST_P(BrokenPairList, IsRefusedAtLoadWithOneLineNamingTheObject) {
    // Loaded through the scene manager and not through load(), because the returned operation
    // tells whether the load failed.
    auto op = runtime().scenes().loadSceneFromText(
        "Bad", "{\"objects\": [" + pairsScene(GetParam().objects) + "]}");
    step();
    EXPECT_TRUE(op->failed());
    ASSERT_EQ(log.count(LogLevel::Error), 1u);
    // Reads the last line of the log, so the refusal must be the last thing logged.
    const std::string& line = log.lines().back().message;
    EXPECT_NE(line.find("object 'Pairs'"), std::string::npos) << line;
    EXPECT_NE(line.find(GetParam().reason), std::string::npos) << line;
}

// One row for each refusal: a name without a second entry, two names where three containers need
// three, and an entry that names no picture. The second row has four entries, so it is names that
// are counted.
INSTANTIATE_TEST_SUITE_P(
    Lists, BrokenPairList,
    ::testing::Values(
        BrokenList{"APairNameOnOneEntryOnly",
                   entries({"Cow", "Pig", "Duck"}) +
                       R"(, {"GameObj": "PairCat", "PairName": "Cat"})",
                   "pair name 'Cat' is on one entry only"},
        BrokenList{"FewerThanThreePairNames", entries({"Cow", "Pig"}), "holds 2 pair names"},
        BrokenList{"AnEntryWithoutAPicture",
                   entries({"Cow", "Pig", "Duck"}) + R"(, {"PairName": "Cow"})", "has no GameObj"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace wm::test
