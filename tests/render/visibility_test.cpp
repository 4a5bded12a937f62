// OnBecameVisible / OnBecameInvisible from the main camera's view, with or without a back end.

#include "harness/scene_fixture.h"
#include "platform/render/atlas_library.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite_renderer.h"
#include "render/render_fixture.h"

namespace wm::test {
namespace {

// Checks that components hear when their object enters or leaves the main camera's view. A
// recording component sits beside the sprite and keeps the calls in order; each test moves, hides
// or destroys something, steps, and compares the whole list. Comparing the list also catches
// repeated calls. Visibility is worked out as frames are stepped, so a change is told only after
// the next step.
struct VisibilityLog : Component {
    std::vector<std::string> calls;
    void OnBecameVisible() override { calls.push_back("visible"); }
    void OnBecameInvisible() override { calls.push_back("invisible"); }
};

class Visibility : public SceneFixture {
protected:
    Visibility() {
        // The atlas library is one shared instance, so sprites left by another test are dropped
        // first, and the destructor drops these.
        AtlasLibrary::instance().clear();
        writeTestAtlas(dir_);
        AtlasLibrary::instance().loadAll(dir_.path());
        loadScene(
            R"({"objects": [{"name": "Camera", "components": [{"type": "Camera", "orthographicSize": 5}]},
            {"name": "Thing", "position": [0, 0], "components": [{"type": "SpriteRenderer", "sprite": "test/red"}]}]})");
        // Added before the first step, so the very first call is recorded too.
        record = object("Thing")->addComponent<VisibilityLog>();
    }
    ~Visibility() override { AtlasLibrary::instance().clear(); }
    using Calls = std::vector<std::string>;
    TempDir dir_;
    // Does not own the component, so it must not be used once Thing is destroyed.
    VisibilityLog* record = nullptr;
};

TEST_F(Visibility, AnObjectInViewHearsOnceThatItBecameVisible) {
    ASSERT_EQ(runtime().system<RenderSystem>()->backend(), nullptr) << "no back end in tests";
    step(3);
    EXPECT_EQ(record->calls, Calls{"visible"});
    EXPECT_TRUE(object("Thing")->getComponent<SpriteRenderer>()->isVisible());
}

TEST_F(Visibility, LeavingAndComingBackIntoViewAreBothTold) {
    step();
    // 16:9 with half height 5: the view ends at x = 8.9; the sprite reaches half a unit beyond.
    object("Thing")->transform().setPosition({9.3f, 0, 0});
    // The sprite's left edge is at 9.3 - 0.5 = 8.8, just inside 8.9. At 9.5 it is at 9.0 and out
    // of view.
    step();
    EXPECT_EQ(record->calls, (Calls{"visible"})) << "still overlapping the edge";
    object("Thing")->transform().setPosition({9.5f, 0, 0});
    step();
    EXPECT_EQ(record->calls, (Calls{"visible", "invisible"}));
    object("Thing")->transform().setPosition({0, -5.4f, 0});
    // The top edge is at -5.4 + 0.5 = -4.9, just inside the lower limit of -5. The second frame
    // shows that staying in view adds no further call.
    step(2);
    EXPECT_EQ(record->calls, (Calls{"visible", "invisible", "visible"}));
}

TEST_F(Visibility, HidingTheRendererMakesItInvisible) {
    step();
    object("Thing")->getComponent<SpriteRenderer>()->setEnabled(false);
    step();
    EXPECT_EQ(record->calls, (Calls{"visible", "invisible"}));
    object("Thing")->getComponent<SpriteRenderer>()->setEnabled(true);
    step();
    EXPECT_EQ(record->calls, (Calls{"visible", "invisible", "visible"}));
}

TEST_F(Visibility, ADestroyedObjectHearsNothingMore) {
    step();
    // Held the way a running sequence would hold it, so its record can still be read.
    auto kept = std::static_pointer_cast<VisibilityLog>(record->shared_from_this());
    GameObject::destroy(object("Thing"));
    step(2);
    // Destruction does not count as leaving the view, so no "invisible" follows.
    EXPECT_EQ(kept->calls, Calls{"visible"});
}

TEST_F(Visibility, WithoutACameraNothingIsVisible) {
    step();
    // The thing itself stays active and in place; losing the camera is enough to end its
    // visibility.
    object("Camera")->setActive(false);
    step();
    EXPECT_EQ(record->calls, (Calls{"visible", "invisible"}));
}

TEST_F(Visibility, ACallBackMayDestroyObjectsSafely) {
    struct Destroyer : Component {
        // Destroys its own object from inside the call, while the frame's visibility changes are
        // still being told. The later frames must then run without it.
        void OnBecameVisible() override { GameObject::destroy(&gameObject()); }
    };
    object("Thing")->addComponent<Destroyer>();
    step(3);
    EXPECT_EQ(object("Thing"), nullptr);
}

} // namespace
} // namespace wm::test
