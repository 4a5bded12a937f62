// The touch-driven dispatchers: which touches create, where, and how many copies stay.

#include "platform/render/sprite_renderer.h"
#include "world/dispatchers/flowers_dispatcher.h"
#include "world/dispatchers/worm_dispatcher.h"
#include "world/world_fixture.h"

namespace wm::test {
namespace {

// Builds worlds from JSON in which an object with a dispatcher and a 10 by 6 trigger box answers
// touches by creating children from templates. The tests then touch chosen points and read the
// children's names, sprites and positions, where a child's number shows its place in the order of
// creation. Names alone therefore tell which copies were removed and which stayed.
std::string area(const std::string& name, const std::string& type, const std::string& fields) {
    return R"({"name": ")" + name + R"(", "components": [{"type": ")" + type + "\", " + fields +
           R"(}, {"type": "BoxCollider2D", "isTrigger": true, "size": [10, 6]}]})";
}

// A 1 by 1 trigger with no behaviour of its own. It only adds one more hit under a touch.
std::string box(const std::string& name, Vec2 at) {
    return fmt::format(R"({{"name": "{}", "position": [{}, {}],
        "components": [{{"type": "BoxCollider2D", "isTrigger": true, "size": [1, 1]}}]}})",
                       name, at.x, at.y);
}

// Registers the templates that the dispatchers name in their fields. This happens in SetUp, ahead
// of any loadWorld call, so they are known before the first touch needs them.
class TouchDispatchers : public WorldFixture {
protected:
    void SetUp() override {
        addTemplate("Bee", R"({"name": "Bee", "components": [{"type": "Destroyable"}]})");
        addTemplate("Bird", R"({"name": "Bird", "components": [{"type": "Destroyable"}]})");
        addTemplate("Worm", R"({"name": "Worm", "components": [{"type": "Destroyable"}]})");
        addTemplate("Flower", R"({"name": "Flower", "components": [
            {"type": "SpriteRenderer", "sprite": "demo/flower"},
            {"type": "SpriteChanger", "Sprites": ["demo/flower", "demo/bush", "demo/tree"]},
            {"type": "Destroyable"}]})");
    }
};

TEST_F(TouchDispatchers, AFlyingObjectNeedsExactlyTwoStartHitsOneOfThemTheArea) {
    loadWorld({area("Sky", "FlyingObjectsDispatcher", R"("FlyingObjects": ["Bee", "Bird"])"),
               box("Cloud", {2, 0}), box("CloudBehind", {-2, 0}), box("CloudFront", {-2, 0}),
               box("Balloon", {7.5f, 0})});
    // The area reaches 5 units to each side. The point (0, 1) hits it alone; (2, 0) adds one
    // cloud, making two hits; (-2, 0) lies on two stacked clouds, making three; (7.5, 0) hits only
    // the balloon. `made` is the running total, so only the second row adds an object.
    struct Case {
        Vec2 at;
        std::size_t made;
        const char* why;
    } cases[] = {{{0, 1}, 0, "only the area"},
                 {{2, 0}, 1, "the area and a cloud"},
                 {{-2, 0}, 1, "three hits"},
                 {{7.5f, 0}, 1, "off the area"}};
    for (auto& c : cases) {
        tapWorld(c.at);
        EXPECT_EQ(childNames("Sky").size(), c.made) << c.why;
    }
    // The first object comes from the second entry in the list, while its number still starts at
    // 0.
    EXPECT_EQ(childNames("Sky"), (std::vector<std::string>{"Bird0"}));
}

TEST_F(TouchDispatchers, TheWaterCreatesAtTouchDownBeforeTheFingerLiftsEvenWhenItSwipes) {
    loadWorld({area("Pond", "WaterObjectsDispatcher", R"("BackgroundObjects": ["Bee"])")});
    touchDown({1, 1});
    EXPECT_EQ(childNames("Pond"), (std::vector<std::string>{"Bee0"}));
    // Drags the finger from x = 2 to x = 6 in five frames, the last step leaving the area, so that
    // both the move and the lift have a chance to create something.
    for (int i = 1; i <= 5; ++i) {
        input().touchMove(0, pixelOf(Vec2(1 + float(i), 1)));
        step();
    }
    touchUp({6, 1});
    EXPECT_EQ(childNames("Pond").size(), 1u) << "the swipe and the lift add nothing";
}

TEST_F(TouchDispatchers, TheSixthTapOnTheWormGroundRemovesTheFirstWormLeavingFive) {
    loadWorld({area("Ground", "WormDispatcher", R"("Worms": ["Worm"])")});
    // Taps fall at x = -3, -2, -1, 0, 1 and 2. The sixth removes Worm0 at -3, so the first one
    // left is Worm1 at -2.
    for (int i = 0; i < 6; ++i)
        tapWorld({float(i) - 3, -1});
    step();
    EXPECT_EQ(childNames("Ground"),
              (std::vector<std::string>{"Worm1", "Worm2", "Worm3", "Worm4", "Worm5"}));
    auto* first = object("Ground")->children()[0].get();
    EXPECT_NEAR(first->transform().position().x, -2, 0.05f) << "each where its tap began";
    // The whole swipe stays inside the area, so it is the movement and not a miss that keeps a
    // worm from appearing.
    swipeWorld({-3, 1}, {3, 1});
    EXPECT_EQ(childNames("Ground").size(), 5u) << "a swipe brings out nothing";
}

TEST_F(TouchDispatchers, TheFirstFlowerShowsSpriteZeroThenEachTapTheNextWrapping) {
    loadWorld({area("Bed", "FlowersDispatcher",
                    R"("Flower": "Flower", "MaxObjectsCount": 3,
                       "AudioClips": ["Sounds/pop_1", "Sounds/pop_2"])")});
    std::vector<std::string> shown;
    // With three sprites the kind is the tap's number modulo 3, so the fourth tap shows the first
    // sprite again. The sprite is read right after each tap, before a later one can remove the
    // flower.
    for (int i = 0; i < 4; ++i) {
        tapWorld({float(i) - 2, 0});
        auto& flowers = object("Bed")->children();
        shown.push_back(flowers.back()->getComponent<SpriteRenderer>()->sprite.name);
    }
    EXPECT_EQ(shown,
              (std::vector<std::string>{"demo/flower", "demo/bush", "demo/tree", "demo/flower"}));
    step();
    // The number goes on counting while the kind wraps: the fourth flower is flower3, not flower0.
    // With a limit of three, flower0 is the one removed.
    EXPECT_EQ(childNames("Bed"), (std::vector<std::string>{"bush1", "tree2", "flower3"}))
        << "named after the kind; the oldest left";
    EXPECT_EQ(object("Bed")->children()[0]->transform().localScale(), Vec2(1, 0.7f));
    // The clips take turns starting from index 1, so four flowers play indices 1, 0, 1, 0.
    auto clips = played();
    EXPECT_EQ(clips, (std::vector<std::string>{"Sounds/pop_2", "Sounds/pop_1", "Sounds/pop_2",
                                               "Sounds/pop_1"}))
        << "the first flower plays clip 1";
    EXPECT_FLOAT_EQ(volumeOf("Sounds/pop_1"), 0.8f);
}

TEST_F(TouchDispatchers, AfterTheLatestFlowerIsGoneTheNextShowsTheCurrentKindAgain) {
    loadWorld({area("Bed", "FlowersDispatcher", R"("Flower": "Flower")")});
    tapWorld({0, 0});
    tapWorld({1, 0});
    // Removes the bush, the latest of the two. The next tap must show a bush again and not move on
    // to the tree; the step lets the removal take effect before that tap.
    GameObject::destroy(object("Bed")->children().back().get());
    step();
    tapWorld({2, 0});
    EXPECT_EQ(object("Bed")->children().back()->getComponent<SpriteRenderer>()->sprite.name,
              "demo/bush");
}

} // namespace
} // namespace wm::test
