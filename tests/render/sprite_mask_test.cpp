// Sprite masks: a masked sprite shows only inside (or outside) the masks' shapes, by their alpha,
// while the rest of the frame draws as usual.

#include "platform/render/sprite_mask.h"
#include "platform/render/sprite_renderer.h"
#include "render/render_fixture.h"

#include <fmt/format.h>

namespace wm::test {
namespace {

// Checks where masked sprites show, by reading pixels inside and outside the masks. The first
// fixture builds one mask, one red sprite across it and one unmasked green sprite, and its tests
// then vary the interaction, the mask's shape, the colour or the number of masks. The second
// fixture loads whole trees to check which masks apply to which sprites. A mask serves the sprites
// under its own parent, and a top-level mask serves those that no nearer mask claims.
struct MaskCase {
    const char* interaction;
    bool insideShown, outsideShown;
};

void PrintTo(const MaskCase& c, std::ostream* os) {
    *os << c.interaction;
}

class MaskInteractionTest : public RenderFixture, public ::testing::WithParamInterface<MaskCase> {
protected:
    // A 2x2 white mask centred at the origin; a red sprite stretched to 6x1 across it; a green
    // unmasked sprite elsewhere, drawn in the same frame.
    void build(const char* interaction, const char* maskSprite = "test/white") {
        // The mask covers -1 to 1 on both axes; red covers x from -3 to 3 and y from -0.5 to 0.5.
        // The mask sprite is the first value put in although it is the second parameter.
        loadWithCamera(fmt::format(R"(
            {{"name": "Mask", "scale": [2, 2], "components": [{{"type": "SpriteMask", "sprite": "{}"}}]}},
            {{"name": "Red", "scale": [6, 1], "components": [{{"type": "SpriteRenderer", "sprite": "test/red",
              "maskInteraction": "{}"}}]}},
            {{"name": "Green", "position": [0, 3], "components": [{{"type": "SpriteRenderer", "sprite": "test/green"}}]}})",
                                   maskSprite, interaction));
        step();
    }
};

TEST_P(MaskInteractionTest, ShowsTheSpriteWhereTheInteractionSays) {
    auto c = GetParam();
    build(c.interaction);
    // All three points lie on the red sprite and within the mask.
    for (Vec2 inside : {Vec2{0, 0}, Vec2{-0.8f, 0.3f}, Vec2{0.8f, -0.3f}})
        EXPECT_EQ(near(at(inside), kRed), c.insideShown) << str(at(inside));
    // These points are still on the red sprite but beyond x = -1 or x = 1, so only the mask can
    // hide it there.
    for (Vec2 outside : {Vec2{-2.5f, 0}, Vec2{1.3f, 0}, Vec2{2.8f, 0.2f}})
        EXPECT_EQ(near(at(outside), kRed), c.outsideShown) << str(at(outside));
    // Being other than red is not enough where the sprite is hidden: the background must show,
    // with no trace of the white mask.
    for (Vec2 outside : {Vec2{-2.5f, 0}, Vec2{1.3f, 0}})
        if (!c.outsideShown) EXPECT_TRUE(near(at(outside), kSky)) << str(at(outside));
    EXPECT_EQ(at({0, 3}), kGreen) << "unmasked sprites draw as usual";
    EXPECT_EQ(at({0, -3}), kSky) << "the background stays";
}

INSTANTIATE_TEST_SUITE_P(Masks, MaskInteractionTest,
                         ::testing::Values(MaskCase{"None", true, true},
                                           MaskCase{"VisibleInsideMask", true, false},
                                           MaskCase{"VisibleOutsideMask", false, true}));

TEST_F(MaskInteractionTest, TheMaskShapeIsItsSpritesAlphaNotItsRectangle) {
    // "half" is opaque on its left half only: scaled by 2 it covers x in -2..0 of its 4 units.
    build("VisibleInsideMask", "test/half");
    EXPECT_EQ(at({-1, 0}), kRed);
    EXPECT_EQ(at({1, 0}), kSky);
}

TEST_F(MaskInteractionTest, AMaskedSpriteBlendsItsAlphaOverWhatIsBehind) {
    build("VisibleInsideMask");
    object("Red")->getComponent<SpriteRenderer>()->color = {1, 0, 0, 0.5f};
    step();
    // Half of 255 is about 128, and the background adds nothing to it. Had the white mask been
    // drawn as a picture, green and blue would be about 128 as well.
    EXPECT_TRUE(near(at({0, 0}), {128, 0, 0, 255}, 3)) << str(at({0, 0}));
}

TEST_F(MaskInteractionTest, WithoutAnyMaskAVisibleInsideSpriteIsHidden) {
    build("VisibleInsideMask");
    // An inactive mask counts as no mask at all. With nothing to be inside of, the sprite vanishes
    // instead of falling back to being unmasked.
    object("Mask")->setActive(false);
    step();
    EXPECT_EQ(at({0, 0}), kSky);
    EXPECT_EQ(at({0, 3}), kGreen);
}

TEST_F(MaskInteractionTest, TwoMasksShowTheUnionOfTheirShapes) {
    build("VisibleInsideMask");
    auto second = GameObject::create("Mask2");
    second->transform().setPosition({3, 0, 0});
    auto* mask = second->addComponent<SpriteMask>();
    // The second mask is not scaled, so it covers x from 2.5 to 3.5. Red ends at 3, which leaves
    // 2.9 inside both, while 1.7 falls in the gap between the masks.
    mask->sprite = AtlasLibrary::instance().sprite("test/white");
    step();
    EXPECT_EQ(at({0, 0}), kRed);
    EXPECT_EQ(at({2.9f, 0}), kRed);
    EXPECT_EQ(at({1.7f, 0}), kSky);
}

class MaskScopeTest : public RenderFixture {};

// In world units, mask A covers x from -4 to -2 and mask B from 2 to 4. Green's centre is 3 - 4 =
// -1 and it is 10 wide, so it runs from -6 to 4 and crosses both masks.
TEST_F(MaskScopeTest, AMaskCutsOnlyTheMaskedSpritesUnderItsOwnParent) {
    // Two stalls, each with its own mask; stall B's green sprite reaches over stall A's mask.
    loadWithCamera(R"(
        {"name": "StallA", "position": [-3, 0], "children": [
          {"name": "Mask", "scale": [2, 2], "components": [{"type": "SpriteMask", "sprite": "test/white"}]},
          {"name": "Red", "scale": [6, 1], "components": [{"type": "SpriteRenderer", "sprite": "test/red",
            "maskInteraction": "VisibleInsideMask"}]}]},
        {"name": "StallB", "position": [3, 0], "children": [
          {"name": "Mask", "scale": [2, 2], "components": [{"type": "SpriteMask", "sprite": "test/white"}]},
          {"name": "Splash", "children": [
            {"name": "Green", "position": [-4, 0], "scale": [10, 0.5], "components": [{"type": "SpriteRenderer",
              "sprite": "test/green", "maskInteraction": "VisibleInsideMask", "sortingOrder": 1}]}]}]})");
    step();
    // Green has the higher order, so it would cover red here if mask A let it through.
    EXPECT_EQ(at({-3, 0}), kRed) << "stall A's mask does not show stall B's sprite";
    EXPECT_EQ(at({-3, 0.7f}), kSky);
    EXPECT_EQ(at({2.5f, 0}), kGreen) << "a grandchild takes the masks of its stall";
    EXPECT_EQ(at({0, 0}), kSky) << "between the masks nothing shows";
}

// Glint covers x from -8 to 8, the stall's mask only 2.5 to 3.5, and red 0 to 6. At x = 1 red lies
// within Glint but outside the stall's mask, so sky there proves that the nearer mask alone
// decides.
TEST_F(MaskScopeTest, AMaskAtTheTopLevelLeavesSpritesThatANearerMaskClaims) {
    loadWithCamera(R"(
        {"name": "Glint", "scale": [16, 2], "components": [{"type": "SpriteMask", "sprite": "test/white"}]},
        {"name": "Stall", "position": [3, 0], "children": [
          {"name": "Mask", "components": [{"type": "SpriteMask", "sprite": "test/white"}]},
          {"name": "Red", "scale": [6, 1], "components": [{"type": "SpriteRenderer", "sprite": "test/red",
            "maskInteraction": "VisibleInsideMask"}]}]},
        {"name": "Green", "position": [-4, 0], "components": [{"type": "SpriteRenderer", "sprite": "test/green",
          "maskInteraction": "VisibleInsideMask"}]})");
    step();
    EXPECT_EQ(at({3, 0}), kRed);
    EXPECT_EQ(at({1, 0}), kSky) << "the wide top-level mask does not cut the stall's sprite";
    EXPECT_EQ(at({-4, 0}), kGreen) << "an unclaimed sprite takes the top-level masks";
}

} // namespace
} // namespace wm::test
