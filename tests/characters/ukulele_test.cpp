// The ukulele and the dance: the first tap lifts it off the ground, it leaps into an animal's
// arms, every animal dances while the tune plays, then it drops; with nobody to play it a string
// breaks; dragged onto a head it is handed over; the leap never lasts more than 4 s.

#include "characters/animal_controller.h"
#include "characters/character_fixture.h"
#include "characters/dance/ukulele_controller.h"
#include "core/input/taggable.h"
#include "platform/objects/game_object.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/softbody/jelly_sprite.h"

namespace wm::test {
namespace {

// Plays the ukulele through taps, drags and waiting time in a scene built from templates, and
// checks its flight, its body type, the sounds and which animals are busy. The fixture puts the
// ukulele under a Stage object with a DanceController, next to the animals a test asks for. During
// a dance two objects matter: the ukulele itself, which stops being drawn, and the
// UkuleleForDancer child of the chosen animal, which is shown in its place. The waits are counted
// from the tap, so changing one shifts the checks after it.
constexpr const char* kUkulele = "Stage/Ukulele";

class Ukulele : public CharacterFixture {
protected:
    void load(const std::vector<std::string>& animals, Vec2 ukulele = {2, -3.7f}) {
        std::vector<std::string> objects = animals;
        objects.push_back(fmt::format(
            R"({{"name": "Stage", "components": [{{"type": "DanceController"}}],
                 "children": [{{"name": "Ukulele", "template": "Ukulele", "position": [{}, {}]}}]}})",
            ukulele.x, ukulele.y));
        loadCharacters(objects);
        // The scene comes to rest first and the recorded plays are then cleared, so the counts in
        // the tests start from zero at the first tap.
        settle(1);
        recorder().clearPlays();
    }
    void loadWithCowAndPig() {
        load({R"({"name": "Cow", "template": "Cow", "position": [-3, -3], "scale": 0.7})",
              R"({"name": "Pig", "template": "Pig", "position": [-6, -3], "scale": 0.7})"});
    }
    UkuleleController& ukulele() { return *object(kUkulele)->getComponent<UkuleleController>(); }
    Rigidbody2D& body() { return *object(kUkulele)->getComponent<Rigidbody2D>(); }
    // Reads the renderer and not the active flag, because the ukulele stays in the scene, unseen,
    // while an animal holds it.
    bool drawn() { return object(kUkulele)->getComponent<SpriteRenderer>()->enabled(); }
    void tapUkulele() { tapAt(pixelOf(kUkulele)); }
    // Takes any busy state as dancing. That is enough for the one test that uses it, which starts
    // nothing else in the animals.
    bool dancing(const char* animal) {
        return object(animal)->getComponent<AnimalController>()->isBusy();
    }
};

TEST_F(Ukulele, TheFirstTapLiftsItOffTheGroundAndGivesItTheFirstTouch) {
    loadWithCowAndPig();
    // The state before the tap is checked as well, so that the changes after it, such as the
    // hidden shadow, can be put down to the tap.
    EXPECT_EQ(body().bodyType(), RigidbodyType2D::Static) << "lying in its place";
    EXPECT_TRUE(object(kUkulele)
                    ->transform()
                    .find("shadow")
                    ->gameObject()
                    .getComponent<SpriteRenderer>()
                    ->enabled());
    tapUkulele();
    auto& tags = object(kUkulele)->getComponent<Taggable>()->Tags;
    ASSERT_FALSE(tags.empty());
    // The tag must come first in the list, not merely be in it.
    EXPECT_EQ(tags.front(), "singleTouch_p0");
    EXPECT_FLOAT_EQ(object(kUkulele)->transform().localScale().x, 1);
    EXPECT_FALSE(object(kUkulele)
                     ->transform()
                     .find("shadow")
                     ->gameObject()
                     .getComponent<SpriteRenderer>()
                     ->enabled());
    EXPECT_EQ(object(kUkulele)->getComponent<SpriteRenderer>()->sortingOrder, 60);
    EXPECT_TRUE(ukulele().dancing());
    EXPECT_EQ(playsOf("Sounds/boing_2"), 1);
}

TEST_F(Ukulele, ItLeapsIntoAnAnimalsArmsEveryAnimalDancesThenItDrops) {
    loadWithCowAndPig();
    tapUkulele();
    // The dancer is chosen by the time the tap returns. Either animal may be picked, so the test
    // asks which one it was.
    GameObject* dancer = ukulele().dancer();
    ASSERT_NE(dancer, nullptr);
    // The held copy is fetched during the leap, before it is expected to be active, and the same
    // pointer serves for the checks after the landing and the drop.
    auto* held = dancer->transform().find("UkuleleForDancer");
    ASSERT_NE(held, nullptr);
    stepSeconds(0.5);
    EXPECT_TRUE(ukulele().flying());
    // Now 1.3 s after the tap, past the arc of about one second.
    stepSeconds(0.8);
    EXPECT_FALSE(ukulele().flying()) << "the arc lasts about a second";
    EXPECT_TRUE(held->gameObject().activeSelf()) << "in the dancer's arms";
    EXPECT_FALSE(drawn()) << "the ukulele itself rides along unseen";
    EXPECT_EQ(playsOf("Music/dance"), 1);
    EXPECT_TRUE(dancing("Cow"));
    EXPECT_TRUE(dancing("Pig"));
    // At 7.3 s the cow has finished its own dance while the tune goes on, so the end of one
    // animal's dance must not end the whole.
    stepSeconds(6);
    EXPECT_FALSE(dancing("Cow")) << "each animal dances its own length";
    EXPECT_TRUE(ukulele().dancing()) << "the tune plays on";
    stepSeconds(25); // the tune is about 30 s long
    // The waits add up to 0.5 + 0.8 + 6 + 25 = 32.3 s, which is past the leap and the tune
    // together.
    EXPECT_FALSE(ukulele().dancing());
    EXPECT_FALSE(held->gameObject().activeSelf());
    EXPECT_TRUE(drawn());
    EXPECT_EQ(body().bodyType(), RigidbodyType2D::Dynamic) << "it drops from the arms";
}

TEST_F(Ukulele, ATapDuringTheDanceDoesNothing) {
    loadWithCowAndPig();
    tapUkulele();
    stepSeconds(2);
    // By now the leap is over and the ukulele is in the dancer's arms. Both the unseen original
    // and the visible copy are tapped, and neither may start a second leap or tune.
    tapUkulele();
    tapAt(pixelOf(ukulele().dancer()->transform().find("UkuleleForDancer")->position().xy()));
    EXPECT_EQ(playsOf("Sounds/boing_2"), 1);
    EXPECT_EQ(playsOf("Music/dance"), 1);
}

TEST_F(Ukulele, WithNoAnimalAStringBreaksAndItIsFlungUp) {
    load({});
    tapUkulele();
    EXPECT_EQ(playsOf("Sounds/twang_1"), 1);
    EXPECT_FALSE(ukulele().dancing());
    // The fling is checked two frames after the tap, while the upward speed is still there.
    step(2);
    EXPECT_EQ(body().bodyType(), RigidbodyType2D::Dynamic);
    EXPECT_GT(body().velocity().y, 1);
    stepSeconds(3);
    // The height is taken after 3 s, once it has come down, so the second tap is measured from
    // where it lies and not from its first place.
    float restY = object(kUkulele)->transform().position().y;
    tapUkulele();
    EXPECT_EQ(playsOf("Sounds/twang_1"), 2) << "later taps start from where it lies";
    step(2);
    EXPECT_GT(object(kUkulele)->transform().position().y, restY);
}

TEST_F(Ukulele, DroppedOnAnAnimalsHeadItStartsTheDanceWithThatAnimal) {
    load({R"({"name": "Cow", "template": "Cow", "position": [-3, -3], "scale": 0.7})"});
    body().setBodyType(RigidbodyType2D::Dynamic); // loose, as after its first tap
    settle(1);
    // Dropped beside the cow: nothing.
    Vec2 from = pixelOf(kUkulele);
    // Three moves take it 90 pixels to the left, still clear of the cow, so letting go must not
    // start a dance.
    drag(from, {from + Vec2{-30, 0}, from + Vec2{-60, 0}, from + Vec2{-90, 0}});
    stepSeconds(0.4);
    EXPECT_FALSE(ukulele().dancing());
    // Lifted over the cow and let down onto its head.
    from = pixelOf(kUkulele);
    Vec2 head = pixelOf("Cow/talkArea");
    // Both points lie straight over the talk area, 150 and 45 pixels up, so the ukulele comes down
    // on the head from above instead of being dragged in from the side.
    Vec2 above = head + Vec2{0, 150}, onHead = head + Vec2{0, 45};
    std::vector<Vec2> path;
    for (int i = 1; i <= 10; ++i)
        path.push_back(from + (above - from) * (float(i) / 10));
    // The way down is cut into five moves of 21 pixels each, from 150 to 129 and so on to 45.
    for (int i = 1; i <= 5; ++i)
        path.push_back(above + (onHead - above) * (float(i) / 5));
    input().touchDown(0, from);
    step();
    for (auto& p : path) {
        input().touchMove(0, p);
        step();
    }
    // The finger rests for three frames before it lifts, so the ukulele is let go from a
    // standstill.
    step(3);
    input().touchUp(0, onHead);
    step();
    stepSeconds(0.4);
    EXPECT_EQ(ukulele().dancer(), object("Cow"));
    EXPECT_TRUE(ukulele().dancing());
    EXPECT_EQ(playsOf("Sounds/boing_2"), 1);
}

TEST_F(Ukulele, ALeapUpToADancerEndsHalfWayAndTheUkuleleRidesInItsArms) {
    // The cow is 48.7 units above the ukulele, so the leap goes almost entirely upwards.
    load({R"({"name": "Cow", "template": "Cow", "position": [0, 45], "scale": 0.7})"}, {0, -3.7f});
    object("Cow")->getComponent<JellySprite>()->setPosition({0, 45});
    tapUkulele();
    ASSERT_EQ(ukulele().dancer(), object("Cow"));
    // The checks at 0.4 s and 0.6 s bracket the half second after which this leap ends, against
    // about one second for a leap to an animal on the ground.
    stepSeconds(0.4);
    EXPECT_TRUE(ukulele().flying());
    stepSeconds(0.2);
    EXPECT_FALSE(ukulele().flying()) << "below its end after half a second";
    auto* held = object("Cow")->transform().find("UkuleleForDancer");
    EXPECT_TRUE(held->gameObject().activeSelf());
    // The unseen ukulele has to be at the height of the held copy, within half a unit, although it
    // was still on its way up when the leap ended.
    EXPECT_NEAR(object(kUkulele)->transform().position().y, held->position().y, 0.5f);
}

} // namespace
} // namespace wm::test
