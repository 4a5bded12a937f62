// The animal's own cloud: it comes when the animal is thrown into the sky or held against a
// cloud, makes it lighter for ten seconds, and bursts.

#include "characters/animal_controller.h"
#include "characters/character_fixture.h"
#include "platform/physics/box_collider2d.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/softbody/jelly_sprite.h"

namespace wm::test {
namespace {

class AnimalCloud : public CharacterFixture {
protected:
    void SetUp() override {
        loadCharacters({character("Cow", "CowController", 0, -2.5f, "")});
        // The animal has to come to rest first, so that each test starts from the ground and the
        // mass read next is the one without a cloud.
        settle();
        restMass_ = jelly().mass();
    }
    AnimalController& cow() { return *object("Cow")->getComponent<AnimalController>(); }
    JellySprite& jelly() { return *object("Cow")->getComponent<JellySprite>(); }
    ParticleSystem& puff() {
        return *object("Cow/cloud/cloud_explosion")->getComponent<ParticleSystem>();
    }
    bool pictureShown(const std::string& path) {
        return object(path)->getComponent<SpriteRenderer>()->enabled();
    }
    void throwIntoTheSky() {
        object("Cow")->transform().setPosition({0, 8, 0});
        step(2);
    }
    // A cloud of the sky overlapping the animal.
    GameObject* addSkyCloudOverTheCow() {
        auto cloud = GameObject::create("cloudBank");
        // The box is 1 high and centred 1.2 above the animal, so it spans 0.7 to 1.7 above the
        // centre. The animal's trigger circle has radius 1.1, which leaves an overlap of 0.4.
        cloud->transform().setPosition(object("Cow")->transform().position() + Vec3{0, 1.2f, 0});
        auto* box = cloud->addComponent<BoxCollider2D>();
        box->setSize({3, 1});
        box->setTrigger(true);
        return cloud.get();
    }
    float restMass_ = 0;
};

TEST_F(AnimalCloud, AboveTheSkyTheCloudPuffsInAndTheAnimalGetsLighter) {
    throwIntoTheSky();
    EXPECT_TRUE(cow().cloudVisible());
    EXPECT_TRUE(isActive("Cow/cloud"));
    EXPECT_TRUE(puff().isPlaying());
    EXPECT_FLOAT_EQ(jelly().mass(), restMass_) << "lighter only once the puff is over";
    // The mass changes about 1.4 s after the cloud appears; the extra 0.05 s steps just past that
    // moment.
    stepSeconds(1.45);
    EXPECT_FALSE(puff().isEmitting());
    EXPECT_FLOAT_EQ(jelly().mass(), restMass_ * 0.5f);
}

TEST_F(AnimalCloud, TenSecondsLaterItBurstsAndTheMassComesBack) {
    throwIntoTheSky();
    // 1.4 s of puff, ten seconds of ride and a small margin, which lands just after the burst has
    // begun.
    stepSeconds(1.4 + 10 + 0.05);
    EXPECT_FLOAT_EQ(jelly().mass(), restMass_);
    // The burst's particles are a child of the cloud object, so the cloud must stay active while
    // they play. Its three pictures are switched off instead.
    EXPECT_TRUE(isActive("Cow/cloud"));
    for (auto* part : {"Cow/cloud", "Cow/cloud/cloudBack", "Cow/cloud/shadow"})
        EXPECT_FALSE(pictureShown(part)) << part;
    EXPECT_TRUE(puff().isPlaying());
    stepSeconds(1.45);
    // Once the burst is over the whole cloud goes inactive, and the pictures are switched on again
    // inside it, unseen until the next ride activates it.
    EXPECT_FALSE(isActive("Cow/cloud"));
    for (auto* part : {"Cow/cloud", "Cow/cloud/cloudBack", "Cow/cloud/shadow"})
        EXPECT_TRUE(pictureShown(part)) << part << " is ready for the next ride";
    EXPECT_FALSE(cow().cloudVisible());
}

TEST_F(AnimalCloud, NoSecondCloudWhileTheFirstIsThere) {
    throwIntoTheSky();
    stepSeconds(3);
    throwIntoTheSky();
    // A second ride begun at 3 s would end its puff at about 4.4 s. By 5 s the mass would then be
    // a quarter of the rest mass, not half.
    stepSeconds(2);
    EXPECT_FLOAT_EQ(jelly().mass(), restMass_ * 0.5f) << "halved once, not twice";
    stepSeconds(10);
    EXPECT_FLOAT_EQ(jelly().mass(), restMass_);
}

TEST_F(AnimalCloud, OnTheGroundThereIsNoCloud) {
    stepSeconds(2);
    EXPECT_FALSE(cow().cloudVisible());
    EXPECT_FALSE(isActive("Cow/cloud"));
}

// The count is full somewhere between 0.9 s and 1.1 s of unbroken contact with the finger down.
TEST_F(AnimalCloud, HeldAgainstACloudForFiftyStepsItGetsItsOwn) {
    addSkyCloudOverTheCow();
    input().touchDown(0, pixelOf("Cow/soundsArea"));
    stepSeconds(0.9);
    EXPECT_FALSE(cow().cloudVisible());
    stepSeconds(0.2);
    EXPECT_TRUE(cow().cloudVisible());
    input().touchUp(0, pixelOf("Cow/soundsArea"));
    step();
}

// Contact adds up to 1.6 s before the first check, enough for a cloud if the two stretches were
// summed. Each stretch is just 0.8 s, so nothing comes until the last 0.3 s brings the second one
// to 1.1 s.
TEST_F(AnimalCloud, LeavingTheCloudStartsTheCountAgain) {
    auto* cloud = addSkyCloudOverTheCow();
    Vec3 over = cloud->transform().position();
    input().touchDown(0, pixelOf("Cow/soundsArea"));
    stepSeconds(0.8);
    cloud->transform().setPosition({20, 20, 0});
    stepSeconds(0.1);
    cloud->transform().setPosition(over);
    stepSeconds(0.8);
    EXPECT_FALSE(cow().cloudVisible());
    stepSeconds(0.3);
    EXPECT_TRUE(cow().cloudVisible());
    input().touchUp(0, pixelOf("Cow/soundsArea"));
    step();
}

TEST_F(AnimalCloud, LyingAgainstACloudWithoutATouchBringsNothing) {
    addSkyCloudOverTheCow();
    // Nearly twice the contact time that suffices in the held tests; what is missing here is the
    // finger.
    stepSeconds(2);
    EXPECT_FALSE(cow().cloudVisible());
}

} // namespace
} // namespace wm::test
