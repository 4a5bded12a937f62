// The overlay an SDK without its own screen draws on: the card covers the whole picture and
// holds input and sound beneath it; the banner is a strip at its edge.

#include "harness/scene_fixture.h"
#include "platform/ads/ad_overlay.h"
#include "platform/audio/audio_system.h"
#include "platform/render/image.h"
#include "platform/render/offscreen_render_backend.h"
#include "platform/render/render_system.h"

namespace wm::test {
namespace {

// Shows and hides the current AdOverlay and checks what follows from three sides: pixels read back
// from an offscreen backend, the held and paused flags of the audio system, and the input state.
// Input and drawing take effect in step(), so a frame runs between an event or overlay change and
// the check on input or picture. The overlay is fetched through AdOverlay::current() at each use
// and dereferenced without a check, so one has to exist by the time a test body runs.
class AdOverlayTest : public SceneFixture {
protected:
    AdOverlay& overlay() { return *AdOverlay::current(); }
};

TEST_F(AdOverlayTest, TheCardCoversTheWholePictureAndTheBannerOnlyItsEdge) {
    auto backend = OffscreenRenderBackend::create(320, 240);
    ASSERT_TRUE(backend);
    Application::setScreenSize(320, 240);
    runtime().system<RenderSystem>()->setBackend(backend.get());
    // Runs a frame before reading back, so a sample shows the overlay as it stands at the moment
    // of the call.
    auto pixel = [&](int x, int y) {
        step();
        Image image;
        EXPECT_TRUE(backend->readPixels(image));
        return image.pixel(x, y);
    };
    auto sky = pixel(160, 120);
    overlay().showBanner(AdPosition::Top, AdSize::Banner());
    // Rows count down from the top, so y 10 falls in the strip and y 200 well below it.
    EXPECT_NE(pixel(160, 10), sky) << "the strip at the top";
    EXPECT_EQ(pixel(160, 200), sky) << "the rest of the picture";
    overlay().hideBanner();
    overlay().showCard();
    EXPECT_NE(pixel(160, 200), sky);
    EXPECT_NE(pixel(5, 235), sky);
    overlay().hideCard();
    EXPECT_EQ(pixel(160, 120), sky);
    // The system was handed a raw pointer to a backend that dies with this test, so it is detached
    // first.
    runtime().system<RenderSystem>()->setBackend(nullptr);
}

TEST_F(AdOverlayTest, WhileTheCardIsUpTouchesAndKeysAreDroppedAndSoundIsHeld) {
    auto* audio = AudioSystem::current();
    audio->setPaused(true); // the sound switch is off
    overlay().showCard();
    EXPECT_TRUE(audio->held());
    input().touchDown(0, {10, 10});
    input().pointerDown({10, 10});
    input().keyPress(Key::Escape);
    step();
    EXPECT_EQ(input().touchCount(), 0);
    EXPECT_FALSE(input().pointerPressed());
    EXPECT_FALSE(input().keyDown(Key::Escape));
    overlay().hideCard();
    EXPECT_FALSE(audio->held());
    EXPECT_TRUE(audio->paused()) << "the switch's pause stays";
    // The same touch that was dropped above now counts.
    input().touchDown(0, {10, 10});
    step();
    EXPECT_EQ(input().touchCount(), 1);
}

TEST_F(AdOverlayTest, APointerHeldWhenTheCardComesUpLetsGoWithoutAClick) {
    input().pointerDown({10, 10});
    step();
    ASSERT_TRUE(input().pointerHeld());
    overlay().showCard();
    step();
    EXPECT_FALSE(input().pointerHeld());
    // The hold ends without a release edge, which a button under the pointer would take for a
    // click.
    EXPECT_FALSE(input().pointerReleased());
    overlay().hideCard();
    // The real release comes after the card has gone and must stay silent too, because the press
    // was already let go.
    input().pointerUp({10, 10});
    step();
    EXPECT_FALSE(input().pointerReleased());
}

} // namespace
} // namespace wm::test
