// The big vegetable: its smaller draw table, its quieter voice, the giggle when a worm bumps
// into it, the cloud that comes from lying against a cloud, and the idle face that does not
// wait for a reaction.

#include "characters/big_vegetable_controller.h"
#include "characters/character_fixture.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/softbody/jelly_sprite.h"

namespace wm::test {
namespace {

constexpr const char* kNormal = "eye_r eye_l mouth_standard";
constexpr const char* kSmile = "eyes_closed mouth_happy";
constexpr const char* kCurious = "eyes_closed mouth_curious";
constexpr const char* kNotMe = "eyes_closed mouth_standard";

// The tickle sound can be swapped because the tickle lasts with it: tests that need a reaction
// still running pass a longer sound.
std::string carrotFields(const std::string& tickle = "Sounds/tickle_2") {
    return fmt::format(R"("TickleSound": "{}", "HiccupSound": "Sounds/hiccup_1",
        "SneezeSound": "Sounds/sneeze_2", "SnoringSound": "Sounds/snore_1",
        "TalkSound": "Sounds/squelch_1", "GiggleSound": "Sounds/giggle_2",
        "FastSwipeSound": "Sounds/whoosh_2")",
                       tickle);
}

// One row per range of the 0..99 draw, with lo included and hi excluded, as forceNextDraw takes
// them. firstFace is the face right after the tap, before the reaction goes on to others.
struct Draw {
    int lo, hi;
    const char* sound;
    const char* firstFace;
};

// 80..99 is all snoring: a vegetable never spits.
const Draw kDraws[] = {
    {0, 20, "Sounds/tickle_2", kSmile},    {20, 60, "Sounds/hiccup_1", kCurious},
    {60, 80, "Sounds/sneeze_2", kSmile},   {80, 90, "Sounds/snore_1", kCurious},
    {90, 100, "Sounds/snore_1", kCurious},
};

class Vegetable : public CharacterFixture {
protected:
    void SetUp() override { load(carrotFields()); }
    // Tests may call this again after SetUp to replace the scene with one that has other fields.
    // Sounds made while settling are dropped, so played() holds just what the test causes.
    void load(const std::string& fields) {
        loadCharacters({character("Carrot", "CarrotController", 0, -2.5f, fields)});
        settle();
        recorder().clearPlays();
    }
    BigVegetableController& carrot() {
        return *object("Carrot")->getComponent<BigVegetableController>();
    }
    JellySprite& jelly() { return *object("Carrot")->getComponent<JellySprite>(); }
    // The draw is forced right before the tap, because any other use of the random generator in
    // between would take the prepared value.
    void tapBodyDrawing(int lo, int hi) {
        forceNextDraw(lo, hi);
        tapAt(pixelOf("Carrot/soundsArea"));
    }
    // Something named `name` moved into the vegetable's trigger.
    GameObject* bump(const std::string& name) {
        // The box is 0.4 wide and centred 0.9 to the right, so it covers 0.7 to 1.1 and lies
        // within the reach of the trigger circle of radius 1.1. It stays there until it is
        // destroyed, and the steps give physics time to report the contact.
        auto thing = GameObject::create(name);
        thing->transform().setPosition(object("Carrot")->transform().position() + Vec3{0.9f, 0, 0});
        auto* box = thing->addComponent<BoxCollider2D>();
        box->setSize({0.4f, 0.4f});
        box->setTrigger(true);
        step(3);
        return thing.get();
    }
};

// Both ends of each range are tried, so a shifted border shows up: the row 20..60 is tapped with
// draws 20 and 59.
TEST_F(Vegetable, BodyTapDrawsFromFourReactions) {
    for (auto& d : kDraws)
        for (int draw : {d.lo, d.hi - 1}) {
            SCOPED_TRACE(fmt::format("draw {}", draw));
            tapBodyDrawing(draw, draw + 1);
            // Comparing the whole list also proves that no second sound came with the reaction.
            EXPECT_EQ(played(), std::vector<std::string>{d.sound});
            EXPECT_EQ(face("Carrot"), d.firstFace);
            stepSeconds(5);
            EXPECT_EQ(face("Carrot"), kNormal);
            EXPECT_FALSE(carrot().isBusy());
            object("Carrot")->transform().setPosition({0, -3, 0}); // a hiccup may have thrown it
            // The next pass must start at rest and with an empty list of plays, or its exact
            // comparison would see leftovers from this one.
            settle(0.5);
            recorder().clearPlays();
        }
}

TEST_F(Vegetable, ItTalksAtSixTenthsVolume) {
    tapAt(pixelOf("Carrot/talkArea"));
    EXPECT_EQ(played(), std::vector<std::string>{"Sounds/squelch_1"});
    EXPECT_FLOAT_EQ(volumeOf("Sounds/squelch_1"), 0.6f);
    EXPECT_EQ(face("Carrot"), kCurious);
    EXPECT_TRUE(isActive("Carrot/talkBubble"));
}

TEST_F(Vegetable, ARunningReactionRefusesTheNextTap) {
    load(carrotFields("Sounds/rain_loop"));
    tapBodyDrawing(0, 20);
    stepSeconds(0.5);
    // The loop includes the tickle's own range, so the single entry checked below also shows that
    // the running tickle was not started over.
    for (auto& d : kDraws)
        tapBodyDrawing(d.lo, d.hi);
    EXPECT_EQ(played(), std::vector<std::string>{"Sounds/rain_loop"});
}

TEST_F(Vegetable, AWormBumpingIntoARestingVegetableMakesItGiggle) {
    // The points of the soft body's ring are objects of their own, found by name and not as
    // children of the vegetable.
    auto* point3 = object("Carrot Ref Point 3")->getComponent<Rigidbody2D>();
    float before = point3->position().y;
    bump("WormPink");
    EXPECT_EQ(played(), std::vector<std::string>{"Sounds/giggle_2"});
    EXPECT_FLOAT_EQ(volumeOf("Sounds/giggle_2"), 0.2f);
    EXPECT_EQ(face("Carrot"), kSmile);
    EXPECT_GT(point3->position().y, before + 0.2f) << "ring point 3 is bumped up";
    stepSeconds(0.8);
    EXPECT_EQ(face("Carrot"), kNormal);
}

// The snail gets the same box in the same place as the worm, so the name is the one difference
// between them.
TEST_F(Vegetable, OnlyAWormMakesItGiggle) {
    bump("snail");
    EXPECT_TRUE(played().empty());
}

TEST_F(Vegetable, NoGiggleWhileTickling) {
    load(carrotFields("Sounds/rain_loop"));
    tapBodyDrawing(0, 20);
    stepSeconds(0.3);
    bump("worm");
    EXPECT_EQ(playsOf("Sounds/giggle_2"), 0);
}

TEST_F(Vegetable, NoGiggleWhileDragged) {
    Vec2 from = pixelOf("Carrot/soundsArea");
    input().touchDown(0, from);
    step();
    for (int i = 1; i <= 6; ++i) {
        input().touchMove(0, from + Vec2{10.f * i, 30.f * i});
        step();
    }
    // The finger is still down here. bump reads the vegetable's present position, so the worm
    // meets it wherever the drag has taken it.
    bump("worm");
    EXPECT_EQ(playsOf("Sounds/giggle_2"), 0);
    input().touchUp(0, from + Vec2{60, 180});
    step();
}

TEST_F(Vegetable, LyingAgainstACloudBringsItsOwnWithoutATouch) {
    float restMass = jelly().mass();
    auto* cloud = bump("cloudLow");
    // The contact count runs as it does for an animal, full between 0.9 s and 1.1 s, but no finger
    // is needed.
    stepSeconds(0.9);
    EXPECT_FALSE(carrot().cloudVisible());
    stepSeconds(0.2);
    EXPECT_TRUE(carrot().cloudVisible());
    GameObject::destroy(cloud); // or a second ride follows the first
    EXPECT_TRUE(isActive("Carrot/cloud"));
    stepSeconds(1.45);
    EXPECT_NEAR(jelly().mass(), restMass / 30, 1e-6) << "much lighter than an animal";
    stepSeconds(10.05);
    EXPECT_NEAR(jelly().mass(), restMass, 1e-5);
    stepSeconds(1.45);
    EXPECT_FALSE(isActive("Carrot/cloud"));
}

// The same height gives an animal its cloud within two steps.
TEST_F(Vegetable, TheSkyAloneBringsNoCloud) {
    object("Carrot")->transform().setPosition({0, 8, 0});
    step(3);
    EXPECT_FALSE(carrot().cloudVisible());
}

// Reactions start from taps, which restart the idle wait; this one lets a test start one.
class ProbeCarrot : public BigVegetableController {
public:
    ProbeCarrot() : BigVegetableController("carrot") {}
    Task<> tickle() { return Tickle(); }
};

TEST_F(Vegetable, TheIdleFaceShowsEvenDuringAReaction) {
    // Loaded without settling, so that the 29.5 s below are counted from the making of the scene.
    // The tickle then starts 0.5 s before the idle mark and is still running 0.5 s after it.
    loadCharacters(
        {character("Carrot", "ProbeCarrot", 0, -2.5f, carrotFields("Sounds/rain_loop"))});
    stepSeconds(29.5);
    auto* probe = object("Carrot")->getComponent<ProbeCarrot>();
    probe->tickle().Forget();
    ASSERT_TRUE(probe->isBusy());
    stepSeconds(1);
    // The idle face has replaced the tickle's smile, although the reaction goes on; an animal
    // would have kept its face.
    EXPECT_EQ(face("Carrot"), kNotMe);
    EXPECT_TRUE(probe->isBusy());
}

TEST_F(Vegetable, TwentyNineSecondsAfterATouchItKeepsItsFace) {
    tapAt(pixelOf("Carrot/talkArea"));
    double touched = now();
    stepSeconds(29);
    EXPECT_EQ(face("Carrot"), kNormal);
    // Counted back from the touch, so the time already stepped is not added twice.
    stepSeconds(touched + 30.5 - now());
    EXPECT_EQ(face("Carrot"), kNotMe);
}

} // namespace

// Registration lets the scene text name "ProbeCarrot" as a component type. It shares the field
// description of the real vegetable, so the same sound fields load into it.
WM_REGISTER_COMPONENT(ProbeCarrot, [](auto& t) { describeBigVegetableFields(t); })

} // namespace wm::test
