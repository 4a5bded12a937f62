// Animations and tweens on the game's real renderers: the colour and sprite of a sprite
// renderer, the colour of a soft-body mesh renderer.

#include "harness/scene_fixture.h"
#include "platform/animation/animation_controller_library.h"
#include "platform/animation/animator.h"
#include "platform/render/atlas_library.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween.h"

namespace wm::test {
namespace {

class RendererTargets : public SceneFixture {
protected:
    void SetUp() override {
        // The frames differ only in x, 0 for open and 8 for closed, so the tests can tell which
        // sprite is shown from sprite.x alone.
        std::map<std::string, Atlas::Frame> frames{{"open", {0, 0, 8, 8}},
                                                   {"closed", {8, 0, 8, 8}}};
        auto texture = Texture::create(Image(16, 8, {255, 255, 255, 255}), "animtest");
        AtlasLibrary::instance().add(std::make_shared<Atlas>("animtest", texture, frames));
        ASSERT_TRUE(AtlasLibrary::instance().find("animtest/closed"));
        // Blink swaps the sprite at 0.2 s and runs the colour from white to half-transparent blue
        // over 0.4 s. Broken names a frame that the atlas above does not hold.
        ASSERT_TRUE(AnimationControllerLibrary::instance().add("RendererTargetsTest", R"({
            "default": "Idle",
            "states": {
                "Idle": {},
                "Blink": {"tracks": {".": {
                    "sprite": [[0, "animtest/open"], [0.2, "animtest/closed"]],
                    "color": [[0, [1, 1, 1, 1]], [0.4, [0, 0, 1, 0.5]]]}}},
                "Broken": {"tracks": {".": {"sprite": [[0, "animtest/sleepy"]]}}}
            }})"));
    }
};

TEST_F(RendererTargets, AnimatorSwapsTheSpriteAndTintsASpriteRenderer) {
    auto go = GameObject::create("Face");
    auto* r = go->addComponent<SpriteRenderer>();
    r->sprite = *AtlasLibrary::instance().find("animtest/open");
    auto* a = go->addComponent<Animator>();
    a->setController(AnimationControllerLibrary::instance().get("RendererTargetsTest"));
    EXPECT_EQ(log.countContaining("animtest/sleepy"), 1u) << "a missing atlas sprite is told once";
    a->Play("Blink");
    // Three steps make 0.3 s: past the sprite key at 0.2 s and three quarters through the colour
    // track, so red is 1 - 0.75 = 0.25 and alpha is 1 - 0.75 * 0.5 = 0.625.
    step(3, 0.1);
    EXPECT_EQ(r->sprite.x, 8) << "the closed eyes' rectangle";
    EXPECT_NEAR(r->color.r, 0.25, 1e-4);
    EXPECT_NEAR(r->color.a, 0.625, 1e-4);
    a->Play("Broken");
    step(2, 0.1);
    EXPECT_EQ(r->sprite.x, 8) << "the broken state shows no placeholder";
    // Rebind gives back what the renderer held before the animator touched it: the open frame at x
    // 0 and plain white.
    a->Rebind();
    EXPECT_EQ(r->sprite.x, 0);
    EXPECT_EQ(r->color, Color::white());
}

TEST_F(RendererTargets, TweensFadeSpriteAndMeshRenderers) {
    auto a = GameObject::create("Container");
    auto b = GameObject::create("Jelly");
    auto* sprite = a->addComponent<SpriteRenderer>();
    auto* mesh = b->addComponent<MeshRenderer>();
    Tween::color(*a, {1, 0, 0, 1}, 0.5f).setEase(Ease::Linear);
    Tween::fade(*b, 0, 1).setEase(Ease::Linear);
    // Half a second is the whole colour tween but only half of the one-second fade. With linear
    // easing the first must land exactly on its target, and the second is at alpha 0.5 with red
    // untouched.
    step(5, 0.1);
    EXPECT_EQ(sprite->color, (Color{1, 0, 0, 1}));
    EXPECT_NEAR(mesh->color.a, 0.5, 1e-3);
    EXPECT_EQ(mesh->color.r, 1);
}

} // namespace
} // namespace wm::test
