// The stall's paint: the first tap opens it, later taps splash in the bucket's colour, each
// splash in front of the last and shown only inside the stall's own mask, the newest kept.

#include "characters/stall/stall_controller.h"
#include "platform/render/sprite_renderer.h"
#include "world/painting/color_key.h"
#include "world/painting/paint_bucket_controller.h"
#include "world/world_fixture.h"

#include <fmt/format.h>

namespace wm::test {
namespace {

// Builds a small world with a trigger-box stall and, if asked, a paint bucket, then drives the
// stall with taps and swipes. build() must run first in each test, since stall() and splashes()
// look up the "Stall" object that it loads. Splashes are checked as children of the stall, in the
// order they were added, so index 0 is the oldest one left.
class StallSplashTest : public WorldFixture {
protected:
    void build(bool withBucket = true, int maxSplashes = 60) {
        addTemplate("TestSplash",
                    R"({"name": "TestSplash", "components": [{"type": "SpriteRenderer"},
            {"type": "SplashController", "Sound": "Sounds/splash_1"}]})");
        std::vector<std::string> objects{fmt::format(
            R"({{"name": "Stall", "position": [-3, 0], "components": [
                {{"type": "BoxCollider2D", "isTrigger": true, "size": [3, 3]}},
                {{"type": "StallController", "Splash": "TestSplash", "MaxSplashes": {}}}],
              "children": [{{"name": "StallMask", "components": [{{"type": "SpriteMask"}}]}}]}})",
            maxSplashes)};
        if (withBucket)
            objects.push_back(R"({"name": "PaintBucket", "position": [4, -2], "components": [
                {"type": "BoxCollider2D", "isTrigger": true, "size": [1, 1]},
                {"type": "PaintBucketController", "Colors": [[1, 0, 0, 1], [0, 0, 1, 1]]}]})");
        loadWorld(objects);
        step();
    }
    StallController& stall() { return *get<StallController>("Stall"); }
    std::vector<GameObject*> splashes() {
        std::vector<GameObject*> out;
        // The mask is a child of the stall too, so it is left out by name. Anything already marked
        // destroyed is also skipped.
        for (auto& c : object("Stall")->children())
            if (!c->isDestroyed() && c->name() != "StallMask") out.push_back(c.get());
        return out;
    }
};

TEST_F(StallSplashTest, TheFirstTapOpensTheStallAndLeavesNoSplash) {
    build();
    tapWorld({-3, 0});
    EXPECT_TRUE(stall().isOpen());
    EXPECT_TRUE(splashes().empty());
    // The stall's box spans x from -4.5 to -1.5 and y from -1.5 to 1.5, so this off-centre tap is
    // still inside and shows that a splash lands where the finger was.
    tapWorld({-3.5f, 0.5f});
    ASSERT_EQ(splashes().size(), 1u);
    Vec3 at = splashes()[0]->transform().position();
    EXPECT_NEAR(at.x, -3.5f, 0.05f);
    EXPECT_NEAR(at.y, 0.5f, 0.05f);
    EXPECT_EQ(playsOf("Sounds/splash_1"), 1);
}

TEST_F(StallSplashTest, SplashesTakeTheBucketsColourAndStackInsideTheStallsMask) {
    build();
    tapWorld({-3, 0}); // opens
    tapWorld({-3, 0});
    // The splash made just before this tap must keep its red: the bucket's new colour applies only
    // to later ones.
    tapWorld({4, -2}); // the bucket moves on to blue
    settle(0.3);
    tapWorld({-2.5f, 0});
    auto made = splashes();
    ASSERT_EQ(made.size(), 2u);
    auto* first = made[0]->getComponent<SpriteRenderer>();
    auto* second = made[1]->getComponent<SpriteRenderer>();
    EXPECT_EQ(ColorKey::Of(first->color), "FF0000FF");
    EXPECT_EQ(ColorKey::Of(second->color), "0000FFFF");
    for (auto* r : {first, second}) {
        EXPECT_EQ(r->sortingOrder, -21);
        EXPECT_EQ(r->maskInteraction, MaskInteraction::VisibleInsideMask);
    }
    // Depth falls by 0.001 per splash. Both share sorting order -21, so z is the value that tells
    // them apart.
    EXPECT_NEAR(made[0]->transform().position().z, -0.001f, 1e-6f);
    EXPECT_NEAR(made[1]->transform().position().z, -0.002f, 1e-6f) << "each nearer than the last";
}

TEST_F(StallSplashTest, WithoutABucketSplashesAreWhite) {
    build(false);
    tapWorld({-3, 0});
    tapWorld({-3, 0});
    ASSERT_EQ(splashes().size(), 1u);
    EXPECT_EQ(ColorKey::Of(splashes()[0]->getComponent<SpriteRenderer>()->color), "FFFFFFFF");
}

TEST_F(StallSplashTest, TheStallKeepsItsNewestSplashes) {
    build(true, 3);
    tapWorld({-3, 0});
    // Five splashes land at x = -4, -3.6, -3.2, -2.8 and -2.4. With a limit of three, the first
    // two go and the oldest left is the one at -3.2.
    for (int i = 0; i < 5; ++i)
        tapWorld({-4 + 0.4f * float(i), 0});
    step();
    auto made = splashes();
    ASSERT_EQ(made.size(), 3u);
    EXPECT_EQ(stall().splashCount(), 3u);
    EXPECT_NEAR(made[0]->transform().position().x, -3.2f, 0.05f) << "the two oldest are gone";
}

TEST_F(StallSplashTest, ASwipeOverTheStallLeavesNoSplash) {
    build();
    tapWorld({-3, 0});
    // The stall is already open and the swipe starts and ends inside its box, so a touch taken for
    // a tap would have left a splash.
    swipeWorld({-4, 0}, {-2, 1});
    EXPECT_TRUE(splashes().empty());
}

} // namespace
} // namespace wm::test
