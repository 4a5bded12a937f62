// The cloud dispatcher through real frames: three clouds start beyond the right edge and drift
// left, a cloud that has left on the left unseen is replaced by one of the same name on the
// right (not while its drag flag lingers), the number of objects stays flat however often that
// happens, and a cloud puffs only for an animal the child is holding.

#include "platform/objects/world.h"
#include "platform/render/particle_system.h"
#include "world/sky/cloud_dispatcher.h"
#include "world/sky/jelly_cloud_controller.h"
#include "world/sky_fixture.h"

#include <fmt/format.h>

namespace wm::test {
namespace {

// Loads a parent object carrying the dispatcher, with optional clouds as its children and optional
// root objects beside it, and lets it settle before a test looks at anything. Clouds are looked up
// by name, and because a replacement takes over the name, a test keeps the old pointer and
// compares it with a fresh lookup to notice the swap. After a swap the old pointer is just an
// address to compare and must not be dereferenced. The left edge is taken as -cx(), which holds
// while the camera is centred on x = 0.
class Dispatcher : public SkyFixture {
protected:
    void load(const std::string& children = "", const std::vector<std::string>& more = {}) {
        // `children` is pasted between the brackets as it stands, so it must be JSON objects
        // separated by commas; fmt turns the doubled braces into single ones.
        std::vector<std::string> objects{fmt::format(
            R"({{"name": "Clouds", "template": "CloudDispatcher", "children": [{}]}})", children)};
        objects.insert(objects.end(), more.begin(), more.end());
        loadCharacters(objects);
        settle();
    }
    CloudDispatcher& dispatcher() { return *object("Clouds")->getComponent<CloudDispatcher>(); }
    JellyCloudController* cloud(const std::string& name) {
        auto* o = object("Clouds/" + name);
        // Null for a missing cloud lets a test check for absence; hurry() does not check, so its
        // cloud must exist.
        return o ? o->getComponent<JellyCloudController>() : nullptr;
    }
    float cx() { return camera().viewportToWorldPoint({1, 1}).x; }
    float cy() { return camera().viewportToWorldPoint({1, 1}).y; }
    // Sends a cloud drifting fast to `to`.
    void hurry(const std::string& name, Vec2 to) { cloud(name)->MoveCloud({to.x, to.y, 0}, 12); }
    // A cow at (0, y), tagged as the game's animals are.
    static std::string cow(float y) {
        std::string c = character("Cow", "CowController", 0, y, "");
        // 13 is the length of the searched text. It must occur exactly so in what character()
        // writes, since replace throws when find gives npos.
        c.replace(c.find("\"name\": \"Cow\""), 13, R"("name": "Cow", "tag": "Animals")");
        return c;
    }
    std::size_t liveObjects() {
        std::size_t n = 0;
        for (auto& root : world().sceneRoots())
            n += 1 + root->getComponentsInChildren<Transform>(true).size();
        return n;
    }
};

TEST_F(Dispatcher, ThreeCloudsStartBeyondTheRightEdgeOneBehindAnother) {
    load();
    struct Start {
        const char* name;
        float x, y;
    };
    // If cx() were 8, the clouds would start at x = 10, 18 and 26, half a screen width apart.
    for (auto s :
         {Start{"cloud1", cx() + 2, cy() - 0.9f}, Start{"cloud2", 2 * cx() + 2, cy() - 1.7f},
          Start{"cloud3", 3 * cx() + 2, cy() - 1.3f}}) {
        SCOPED_TRACE(s.name);
        auto* c = cloud(s.name);
        ASSERT_NE(c, nullptr);
        EXPECT_NEAR(c->transform().position().x, s.x, 0.2f);
        EXPECT_NEAR(c->transform().position().y, s.y, 0.05f);
        float scale = c->transform().localScale().x;
        EXPECT_GE(scale, 0.6f);
        EXPECT_LE(scale, 0.7f);
        EXPECT_FLOAT_EQ(c->MoveOnStartDistanceX, -50);
        EXPECT_GE(c->MoveOnStartSpeed, 0.2f);
        EXPECT_LE(c->MoveOnStartSpeed, 0.205f);
        EXPECT_NE(GameObject::find(std::string(s.name) + " Central Ref Point"), nullptr)
            << "its points carry its name";
    }
    EXPECT_EQ(dispatcher().clouds().size(), 3u);
}

TEST_F(Dispatcher, CloudsPlacedUnderItDriftToo) {
    load(R"({"name": "cloudSky", "template": "JellyCloud", "position": [0, 3, 1]})");
    // Three of its own plus the placed one, which comes first: later tests rely on it being
    // clouds()[0] and on cloud3 being clouds()[3].
    EXPECT_EQ(dispatcher().clouds().size(), 4u);
    float x0 = cloud("cloudSky")->transform().position().x;
    stepSeconds(5);
    EXPECT_NEAR(cloud("cloudSky")->transform().position().x, x0 - 1.0f, 0.15f) << "0.2 a second";
    EXPECT_NEAR(cloud("cloudSky")->transform().position().y, 3, 0.1f);
}

TEST_F(Dispatcher, ACloudGoneOffTheLeftIsReplacedByOneOfTheSameNameOnTheRight) {
    load(R"({"name": "cloudSky", "template": "JellyCloud", "position": [-3, 3.2, 1]})");
    auto* old = cloud("cloudSky");
    hurry("cloudSky", {-cx() - 3, 3.2f});
    // Stopping at the first frame with another pointer catches the new cloud before it has drifted
    // far; the 5 s cap ends the loop if no replacement comes.
    while (cloud("cloudSky") == old && now() < 5)
        step();
    auto* fresh = cloud("cloudSky");
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, old);
    // With cx() at 8 this is x = 14, between the starting places of cloud1 (10) and cloud2 (18).
    EXPECT_NEAR(fresh->transform().position().x, 1.5f * cx() + 2, 0.2f);
    EXPECT_NEAR(fresh->transform().position().y, 3.2f, 0.1f) << "at the old cloud's height";
    EXPECT_EQ(dispatcher().clouds()[0].get(), fresh) << "in the same slot";
    settle();
    EXPECT_TRUE(fresh->isInitialized()) << "its points were named after it";
}

TEST_F(Dispatcher, ACloudStillOnScreenOrOnTheRightIsKept) {
    load(R"({"name": "cloudSky", "template": "JellyCloud", "position": [-3, 3.2, 1]})");
    auto* c = cloud("cloudSky");
    hurry("cloudSky", {-cx() + 0.5f, 3.2f}); // half out on the left: still seen
    stepSeconds(2);
    EXPECT_EQ(cloud("cloudSky"), c);
    // cloud3 started near 3 * cx() + 2, so it is out of view too; being unseen must not be enough
    // to be replaced.
    EXPECT_EQ(cloud("cloud3"), dispatcher().clouds()[3].get()) << "off on the right, unseen, kept";
}

TEST_F(Dispatcher, ACloudThatLeftWhileDraggedWaitsForItsDragFlagToRunOut) {
    load(R"({"name": "cloudSky", "template": "JellyCloud", "position": [-3, 3.2, 1]})");
    auto* c = cloud("cloudSky");
    Vec2 from = pixelOf(c->PointsRigids[0]->position());
    swipe(from, from + Vec2{-60, 0}, 4);
    ASSERT_TRUE(c->IsSwipePrelonged);
    hurry("cloudSky", {-cx() - 3, 3.2f});
    // Long enough for the cloud to cross the edge, yet shorter than the flag lasts; the further
    // second below then outlasts the flag.
    stepSeconds(1.2);
    EXPECT_LT(c->transform().position().x, -cx() - 1.5f) << "gone off the left";
    EXPECT_EQ(cloud("cloudSky"), c) << "not while the flag lingers";
    stepSeconds(1);
    EXPECT_NE(cloud("cloudSky"), c);
    EXPECT_NE(cloud("cloudSky"), nullptr);
}

TEST_F(Dispatcher, RecycledForeverTheCloudsKeepTheNumberOfObjectsFlat) {
    load(R"({"name": "cloudSky", "template": "JellyCloud", "position": [-3, 3.2, 1]})");
    std::size_t before = liveObjects();
    for (int round = 0; round < 12; ++round) {
        auto* c = cloud("cloudSky");
        ASSERT_NE(c, nullptr);
        settle(0.1);
        hurry("cloudSky", {-cx() - 3, 3.2f});
        for (int f = 0; f < 300 && cloud("cloudSky") == c; ++f)
            step();
        ASSERT_NE(cloud("cloudSky"), c) << "replaced in round " << round;
    }
    // The last replacement gets time to finish building before the count. Over twelve rounds, even
    // one object leaked per round would show as a surplus of 12.
    settle();
    EXPECT_EQ(liveObjects(), before);
}

TEST_F(Dispatcher, ACloudDestroyedByOtherMeansLeavesItsSlotEmpty) {
    load();
    GameObject::destroy(object("Clouds/cloud2"));
    stepSeconds(1);
    EXPECT_EQ(cloud("cloud2"), nullptr);
    // The slot stays in the list as a null instead of closing up, so code that walks clouds() has
    // to expect null entries.
    EXPECT_EQ(dispatcher().clouds()[1].get(), nullptr);
}

TEST_F(Dispatcher, ACloudPuffsForAnAnimalTheChildDragsIntoIt) {
    load(R"({"name": "cloudSky", "template": "JellyCloud", "position": [0, 2.3, 1]})", {cow(-3)});
    settle(1.5);
    auto& puff =
        *object("Clouds/cloudSky/Cloud Particle Explosion")->getComponent<ParticleSystem>();
    recorder().clearPlays();
    Vec2 from = pixelOf("Cow");
    Vec2 to = pixelOf(Vec2{0, 2.3f});
    input().touchDown(0, from);
    step();
    bool puffed = false;
    for (int i = 1; i <= 40 && !puffed; ++i) {
        // The finger arrives after 20 frames (i = 10 is halfway), then the cap at 1 keeps it
        // resting on the cloud for up to 20 more.
        input().touchMove(0, Vec2::lerp(from, to, std::min(1.0f, float(i) / 20)));
        step();
        puffed = puff.isPlaying();
    }
    EXPECT_TRUE(puffed);
    EXPECT_GE(playsOf("Sounds/cloud_puff"), 1);
    input().touchUp(0, to);
    step();
}

TEST_F(Dispatcher, AnAnimalThatMerelyFallsIntoACloudMakesNoPuff) {
    load(R"({"name": "cloudSky", "template": "JellyCloud", "position": [0, 0, 1]})", {cow(3.5)});
    auto& puff =
        *object("Clouds/cloudSky/Cloud Particle Explosion")->getComponent<ParticleSystem>();
    bool puffed = false;
    for (int i = 0; i < 120; ++i) {
        step();
        // Gathered over the frames, because a short puff could be over again by the end.
        puffed = puffed || puff.isPlaying();
    }
    // The cow starts at 3.5 and the cloud is at 0; without this check, a cow that never reached
    // the cloud would pass as well.
    EXPECT_LT(object("Cow")->transform().position().y, -2) << "it fell through the cloud";
    EXPECT_FALSE(puffed);
}

} // namespace
} // namespace wm::test
