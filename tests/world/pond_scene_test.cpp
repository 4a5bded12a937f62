// The pond as the game ships it: the selector's third tile opens it, its characters stand where
// every screen reaches them, a finger on the water brings things up at once (ripples and fish,
// never more than each dispatcher keeps), the fish stay in the pond and the birds on their bank,
// and whatever falls into the pond meets the "Water" on its own layer and sinks through it to
// the pond's floor.

#include "characters/character_fixture.h"
#include "platform/objects/game_object.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics_settings.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/component_registry.h"
#include "platform/storage/preferences.h"
#include "world/creatures/fish_controller.h"
#include "world/creatures/small_bird_controller.h"
#include "world/dispatchers/water_objects_dispatcher.h"
#include "world/pond/frog_controller.h"
#include "world/pond/stork_controller.h"

#include <algorithm>
#include <filesystem>
#include <fmt/ranges.h>
#include <functional>
#include <unistd.h>

namespace wm::test {
namespace {

// Plays the shipped pond scene through taps and raw touches, and reads the outcome from live
// objects, dispatcher counts, the log and the recorded sounds. The fixture loads the scene afresh
// for each test and runs it for two seconds first. "Pond/Water" carries several dispatchers that
// answer the same touch, so the helpers pick one by its place on the object, while the fish are
// gathered from its children, whoever made them. The probe is a component for the last test alone:
// it rides on a falling pebble and notes which triggers the pebble enters.
struct PondWaterProbe : Component {
    // Names in order of entry; entering the same trigger twice adds its name twice.
    std::vector<std::string> entered;
    void OnTriggerEnter2D(Collider2D& o) override { entered.push_back(o.gameObject().name()); }
};

// Registered so that the scene text in the last test can ask for it by its type name.
WM_REGISTER_COMPONENT_NO_FIELDS(PondWaterProbe)

class PondScene : public CharacterFixture {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        prefs_ = std::filesystem::temp_directory_path() / fmt::format("wm_pond_{}", ::getpid());
        std::filesystem::create_directories(prefs_);
        Preferences::setFolder(prefs_);
        auto text = Resources::readText(std::filesystem::path(MEADOW_SOURCE_SCENES) /
                                        "GameScene3Pond.json");
        // A failure here ends SetUp, and GoogleTest then skips the test body but still runs
        // TearDown, which removes the folder.
        ASSERT_TRUE(text.has_value());
        loadScene(*text, "GameScene3Pond");
        stepSeconds(2);
    }
    void TearDown() override { std::filesystem::remove_all(prefs_); }
    WaterObjectsDispatcher& water() {
        return *object("Pond/Water")->getComponent<WaterObjectsDispatcher>();
    }
    // Picked by index, so the order of the dispatchers on the water object matters: swap them and
    // the fish tests would count the other kind.
    WaterObjectsDispatcher& fishDispatcher() {
        return *object("Pond/Water")->getComponents<WaterObjectsDispatcher>().at(1);
    }
    // Holds both the fish the scene starts with and those the dispatcher brings up, since both are
    // children of the water. Fish already marked as destroyed can still be found there, and
    // counting them would break the limits checked below.
    std::vector<FishController*> fish() {
        std::vector<FishController*> all;
        for (auto* f : object("Pond/Water")->getComponentsInChildren<FishController>())
            if (!f->gameObject().isDestroyed()) all.push_back(f);
        return all;
    }
    // Where a fish is that no lily pad or reed in the water covers.
    Vec2 openFish() {
        // The first fish outside all three colliders is taken, at the place it has right now; a
        // fish swims on, so the answer is good only for an immediate tap.
        for (auto* f : fish()) {
            Vec2 p = f->transform().position().xy();
            bool covered = false;
            for (const char* cover : {"Pond/LilyPad Left", "Pond/LilyPad Right", "Reeds Middle"})
                covered = covered || object(cover)->getComponent<Collider2D>()->overlapPoint(p);
            if (!covered) return p;
        }
        // ADD_FAILURE marks the test as failed but lets it go on, as a fatal ASSERT cannot be used
        // in a function that returns a value.
        ADD_FAILURE() << "every fish is under a lily pad or a reed";
        return {};
    }
    // Between the pond's edges, where the fish turn.
    static bool inPond(Vec2 p) { return p.x > -4.9f && p.x < 5.7f && p.y > -4.75f && p.y < -2.8f; }
    std::filesystem::path prefs_;
};

TEST_F(PondScene, TheFrogSitsOnItsPadAndTheStorkOnTheBankWithoutAWarning) {
    auto* frog = object("Characters/Frog");
    auto* stork = object("Characters/Stork");
    ASSERT_TRUE(frog && frog->getComponent<FrogController>());
    ASSERT_TRUE(stork && stork->getComponent<StorkController>());
    EXPECT_TRUE(object("Pond/FrogCollider")) << "held until its first jump";
    EXPECT_NEAR(frog->transform().position().y, -2.45f, 0.3f) << "on its pad, not in the water";
    for (auto& line : log.lines())
        EXPECT_EQ(line.level, LogLevel::Info) << line.message;
}

TEST_F(PondScene, ATouchDownOnTheWaterBringsSomethingUpAtOnceAndNeverTooMany) {
    Vec2 px = pixelOf(Vec2{-1.5f, -4.0f});
    input().touchDown(0, px);
    step();
    EXPECT_EQ(water().liveCount(), 1) << "before the finger is lifted";
    input().touchUp(0, px);
    step();
    // Twelve taps in strides of 0.6, from x = -4.0 to x = 2.6. The equality after the loop asks
    // that the limit is really reached, not merely respected, so these taps have to be enough to
    // fill it.
    for (int i = 0; i < 12; ++i) {
        tapAt(pixelOf(Vec2{-4.0f + float(i) * 0.6f, -4.1f}));
        EXPECT_LE(water().liveCount(), water().MaxObjectsCount);
    }
    EXPECT_EQ(water().liveCount(), water().MaxObjectsCount);
}

TEST_F(PondScene, EachTouchOnTheWaterBringsAFishUnderTheFingerUpToTheDispatchersLimit) {
    ASSERT_EQ(fish().size(), 3u) << "three swim in the pond from the start";
    auto* blue = object("Pond/Water/Fish Blue");
    ASSERT_NE(blue, nullptr);
    tapAt(pixelOf(blue->transform().position().xy()));
    EXPECT_TRUE(blue->getComponent<FishController>()->talking());
    EXPECT_TRUE(blue->getComponent<ParticleSystem>()->isPlaying()) << "it blows bubbles";
    EXPECT_EQ(water().liveCount(), 1) << "a tap on a fish is a touch on the water too";
    stepSeconds(1.5);
    EXPECT_FALSE(blue->getComponent<ParticleSystem>()->isEmitting()) << "done when its blub is";

    int limit = fishDispatcher().MaxObjectsCount;
    // Open water, clear of the lily pads and the reeds that stand in it.
    const Vec2 spots[] = {{-4.3f, -4.4f}, {-3.5f, -3.9f}, {-2.7f, -4.4f}, {-0.1f, -3.3f},
                          {0.6f, -4.4f},  {1.4f, -3.9f},  {2.2f, -4.4f},  {3.0f, -3.4f},
                          {3.6f, -4.5f},  {5.4f, -3.4f}};
    // The count first reaches the limit at i = limit - 2, so this many spots leaves at least three
    // touches that come when the dispatcher is already full.
    ASSERT_GE(int(std::size(spots)), limit + 2);
    for (int i = 0; i < int(std::size(spots)); ++i) {
        SCOPED_TRACE(i);
        Vec2 at = spots[i];
        Vec2 px = pixelOf(at);
        input().touchDown(0, px);
        step();
        // The tap on the blue fish already brought one up, hence i + 2 at spot i. With a limit of
        // 5, say, the counts would run 2, 3, 4, 5 and then stay at 5.
        EXPECT_EQ(fishDispatcher().liveCount(), std::min(i + 2, limit));
        auto made = fish();
        EXPECT_LE(int(made.size()), 3 + limit);
        // Looked for by place while the finger is still down and one step after the touch, before
        // the fish can swim far from it. This also shows that a full dispatcher still brings up a
        // new fish.
        auto newest = std::find_if(made.begin(), made.end(), [&](FishController* f) {
            return Vec2::distance(f->transform().position().xy(), at) < 0.1f;
        });
        EXPECT_NE(newest, made.end()) << "a fish comes up where the finger is";
        input().touchUp(0, px);
        step();
    }
    // The three fish of the scene do not count against the limit, and making room for new ones
    // never costs one of them.
    EXPECT_EQ(int(fish().size()), 3 + limit);
}

TEST_F(PondScene, OverALongPlayTheFishStayInThePondAndTheBirdsOnTheirBank) {
    // Fish brought up right by the edges, where they meet an edge while swimming away from it.
    for (Vec2 at :
         {Vec2{-4.75f, -3.7f}, Vec2{5.55f, -3.9f}, Vec2{0.4f, -2.95f}, Vec2{-1.5f, -4.6f}})
        tapAt(pixelOf(at));
    // The start is kept because the birds' bounds below are measured from where each one stood,
    // not from fixed places in the scene.
    struct Bird {
        SmallBirdController* bird;
        Vec2 start;
    };
    std::vector<Bird> birds;
    for (const char* name : {"Birds/Bird Left", "Birds/Bird Right"}) {
        auto* b = object(name);
        ASSERT_TRUE(b && b->getComponent<SmallBirdController>()) << name;
        birds.push_back({b->getComponent<SmallBirdController>(), b->transform().position().xy()});
    }
    for (int frame = 0; frame < 60 * 14; ++frame) {
        // Every 30th frame a bird that is not reacting gets a tap slightly above its position, so
        // its reactions are tested as well as its walk. The step between down and up lets the
        // touch be seen before it ends, which makes the run a little longer than 840 steps.
        for (auto& b : birds)
            if (!b.bird->reacting() && frame % 30 == 0) {
                Vec2 px = pixelOf(b.bird->transform().position().xy() + Vec2{0, 0.3f});
                input().touchDown(1, px);
                step();
                input().touchUp(1, px);
            }
        step();
        // The list is gathered anew each frame, so no pointer to a fish that has since been
        // destroyed is used.
        for (auto* f : fish()) {
            Vec2 p = f->transform().position().xy();
            ASSERT_TRUE(inPond(p)) << f->gameObject().name() << " at " << p.x << ", " << p.y;
        }
        for (auto& b : birds) {
            Vec2 p = b.bird->transform().position().xy();
            ASSERT_LT(std::abs(p.x - b.start.x), 0.85f)
                << b.bird->gameObject().name() << " walks to and fro between its posts";
            ASSERT_GT(p.y, b.start.y - 0.15f) << "never down into the water";
        }
    }
    for (auto* f : fish()) {
        auto* body = f->gameObject().getComponent<Rigidbody2D>();
        // The sprite is mirrored exactly when the fish moves right, so the unflipped picture is
        // the one for swimming left.
        EXPECT_EQ(f->gameObject().getComponent<SpriteRenderer>()->flipX, body->velocity().x > 0)
            << f->gameObject().name() << " faces the way it swims";
    }
}

TEST_F(PondScene, EverythingAChildSeesAnswersATapWithItsOwnSound) {
    struct Case {
        const char* what;
        // A function and not a point, because fish, birds and the frog move while earlier cases
        // run; it is called just before the tap.
        std::function<Vec2()> at;       // where it is when tapped
        std::vector<const char*> clips; // one of them
        const char* wobbles = nullptr;  // scenery that moves at once
    };
    auto at = [&](const char* path, Vec2 offset = {}) {
        return std::function<Vec2()>(
            [this, path, offset] { return object(path)->transform().position().xy() + offset; });
    };
    auto fixed = [](Vec2 p) { return std::function<Vec2()>([p] { return p; }); };
    // The sounds of a tap that hits nothing in particular. The far bank must play one of them, and
    // the other cases must play none.
    const std::vector<const char*> notes = {"Sounds/note_soft_1", "Sounds/note_soft_2",
                                            "Sounds/note_soft_3", "Sounds/note_soft_4",
                                            "Sounds/note_soft_5"};
    const std::vector<Case> cases = {
        {"the tree", at("Tree", {0, 1.6f}), {"Sounds/rustle_1"}, "Tree"},
        {"the bush", at("Bush"), {"Sounds/rustle_1"}, "Bush"},
        {"the reeds on the bank", at("Reeds Right", {0, 1.2f}), {"Sounds/rustle_1"}, "Reeds Right"},
        {"the reeds in the water",
         at("Reeds Middle", {0, 0.5f}),
         {"Sounds/rustle_1"},
         "Reeds Middle"},
        {"a lily pad", at("Pond/LilyPad Left", {-0.3f, 0}), {"Sounds/splash"}, "Pond/LilyPad Left"},
        {"the other lily pad", at("Pond/LilyPad Right"), {"Sounds/splash"}, "Pond/LilyPad Right"},
        {"the open water", fixed({2.8f, -4.4f}), {"Sounds/splash"}},
        {"a fish", [this] { return openFish(); }, {"Sounds/bubble_2", "Sounds/bubble_1"}},
        {"a bird",
         at("Birds/Bird Left", {0, 0.3f}),
         {"Sounds/tweet", "Sounds/flutter", "Sounds/step_soft"}},
        {"the far bank", fixed({-0.9f, -2.55f}), notes},
        {"the stork's head", at("Characters/Stork/talkArea"), {"Sounds/flap"}},
        {"the frog", at("Characters/Frog"), {"Sounds/croak", "Sounds/hiccup_2"}},
    };
    // The cases share one running scene, so each finds it as the taps before it left it. Clearing
    // the plays keeps an earlier answer from counting for a later case.
    for (const auto& c : cases) {
        recorder().clearPlays();
        // Scale and turn are read before the tap and compared before any further time passes, so a
        // wobble that starts late fails. A change in either one is enough.
        Transform* scenery = c.wobbles ? &object(c.wobbles)->transform() : nullptr;
        Vec2 restScale = scenery ? scenery->localScale() : Vec2{};
        float restTurn = scenery ? scenery->localRotation() : 0;
        tapAt(pixelOf(c.at()));
        if (scenery)
            EXPECT_TRUE(scenery->localScale().x != restScale.x ||
                        scenery->localRotation() != restTurn)
                << c.what << " wobbles at once";
        stepSeconds(0.6); // a bird stands up before its first step
        bool answered = std::any_of(c.clips.begin(), c.clips.end(),
                                    [&](const char* clip) { return playsOf(clip) > 0; });
        EXPECT_TRUE(answered) << c.what << " played "
                              << fmt::format("{}", fmt::join(played(), " "));
        // This compares pointers, not text. It works because the far bank's case copies the notes
        // list itself; the same names typed out again might not compare equal.
        if (c.clips != notes)
            for (auto* note : notes)
                EXPECT_EQ(playsOf(note), 0) << c.what << " is not an empty tap";
    }
}

TEST_F(PondScene, WhatFallsIntoThePondMeetsTheWaterAndSinksToItsFloor) {
    auto& waterObject = *object("Pond/Water");
    EXPECT_EQ(waterObject.layer(), PhysicsSettings::instance().nameToLayer("Water"));
    // The pond itself, again, with a pebble dropped over it.
    auto text =
        Resources::readText(std::filesystem::path(MEADOW_SOURCE_SCENES) / "GameScene3Pond.json");
    std::string scene = *text;
    // The pebble goes in right after the first bracket of the text, which has to be the one that
    // opens the object list; the trailing comma joins it to the object that follows.
    scene.insert(scene.find("[") + 1, R"({"name": "Pebble", "position": [3.0, 1.0], "components": [
        {"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "radius": 0.15},
        {"type": "PondWaterProbe"}]},)");
    loadScene(scene, "GameScene3Pond");
    stepSeconds(3);
    auto* pebble = object("Pebble");
    ASSERT_NE(pebble, nullptr);
    auto& entered = pebble->getComponent<PondWaterProbe>()->entered;
    // Two halves of one rule: the recorded name shows that the pebble's layer and the water's do
    // meet, and the depth shows that the meeting does not stop it. It has three seconds to drop
    // from y = 1.0 to below -4.0.
    EXPECT_NE(std::find(entered.begin(), entered.end(), "Water"), entered.end());
    EXPECT_LT(pebble->transform().position().y, -4.0f) << "the water holds nothing up";
}

} // namespace
} // namespace wm::test
