// TransformHelpers::SetEnabled hides or shows drawing only; objects stay active.

#include "core/helpers/transform_helpers.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/particle_system_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "render/render_fixture.h"

namespace wm::test {
namespace {

// Checks that SetEnabled switches the renderers of an object, and by default of everything below
// it, without touching which objects are active. The constructor loads a three-level tree with an
// inactive object at the bottom and steps one frame, so every test starts from a drawn scene. The
// tests then read the enabled flags as well as the pixels.
class SetEnabledTest : public RenderFixture {
protected:
    // Positions are relative to the parent: Child is at x = 2 and Sleeping at 2 + 4 = 6. Root has
    // two kinds of renderer, so a helper that handled only sprites would leave red at the origin.
    SetEnabledTest() {
        loadWithCamera(
            R"({"name": "Root", "components": [{"type": "SpriteRenderer", "sprite": "test/red"},
            {"type": "MeshRenderer", "sprite": "test/red"}],
          "children": [{"name": "Child", "position": [2, 0], "components": [{"type": "SpriteRenderer", "sprite": "test/green"}],
            "children": [{"name": "Sleeping", "active": false, "position": [4, 0],
              "components": [{"type": "SpriteRenderer", "sprite": "test/blue"}]}]}]})");
        step();
    }
    // Looks at the sprite renderer alone; Root's mesh renderer has to be checked separately.
    bool enabled(const char* path) {
        return object(path)->getComponent<SpriteRenderer>()->enabled();
    }
};

TEST_F(SetEnabledTest, SwitchesEveryRendererBelowIncludingInactiveOnes) {
    TransformHelpers::SetEnabled(object("Root")->transform(), false);
    EXPECT_FALSE(enabled("Root"));
    EXPECT_FALSE(object("Root")->getComponent<MeshRenderer>()->enabled());
    EXPECT_FALSE(enabled("Root/Child"));
    EXPECT_FALSE(enabled("Root/Child/Sleeping"));
    EXPECT_TRUE(object("Root")->activeSelf());
    EXPECT_TRUE(object("Root/Child")->activeSelf());
    EXPECT_FALSE(object("Root/Child/Sleeping")->activeSelf()) << "activation is left alone";
    step();
    EXPECT_EQ(at({0, 0}), kSky);
    EXPECT_EQ(at({2, 0}), kSky);

    // The flag was cleared while the object slept, and activation does not set it again. Only the
    // later SetEnabled call brings blue back.
    object("Root/Child/Sleeping")->setActive(true);
    step();
    EXPECT_EQ(at({6, 0}), kSky) << "woken up, it stays hidden";

    TransformHelpers::SetEnabled(object("Root")->transform(), true);
    step();
    EXPECT_EQ(at({0, 0}), kRed);
    EXPECT_EQ(at({2, 0}), kGreen);
    EXPECT_EQ(at({6, 0}), kBlue);
}

TEST_F(SetEnabledTest, WithoutChildrenOnlyTheObjectsOwnRenderersChange) {
    // The third argument keeps the change to Root itself, so Child stays green although its parent
    // is hidden.
    TransformHelpers::SetEnabled(object("Root")->transform(), false, false);
    EXPECT_FALSE(enabled("Root"));
    EXPECT_FALSE(object("Root")->getComponent<MeshRenderer>()->enabled());
    EXPECT_TRUE(enabled("Root/Child"));
    EXPECT_TRUE(enabled("Root/Child/Sleeping"));
    step();
    EXPECT_EQ(at({0, 0}), kSky);
    EXPECT_EQ(at({2, 0}), kGreen);
}

TEST_F(SetEnabledTest, ParticleRenderersAreRenderersTooButTheSimulationGoesOn) {
    // Fx is made a child of Root, so the call on Root reaches it. Its renderer comes with the
    // ParticleSystem, as the test adds only that one component.
    auto fx = GameObject::create("Fx", object("Root"));
    auto* ps = fx->addComponent<ParticleSystem>();
    ps->emissionRate = 30;
    step(10);
    TransformHelpers::SetEnabled(object("Root")->transform(), false);
    EXPECT_FALSE(fx->getComponent<ParticleSystemRenderer>()->enabled());
    // Counted after the renderer was switched off, so any growth from here on took place while
    // nothing was shown.
    int before = ps->particleCount();
    step(10);
    EXPECT_GT(ps->particleCount(), before);
}

} // namespace
} // namespace wm::test
