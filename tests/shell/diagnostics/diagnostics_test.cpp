// Camera fit by screen shape, the frames-per-second counter and the on-screen log.

#include "platform/camera/camera.h"
#include "platform/ui/ui_text.h"
#include "shell/diagnostics/camera_fit_script.h"
#include "shell/diagnostics/log_display_controller.h"
#include "shell/diagnostics/performance_controller.h"
#include "shell/shell_fixture.h"

#include <thread>

namespace wm::test {
namespace {

// Runs the camera fit, a frame-rate readout and an on-screen log in tiny scenes written as JSON
// strings. A test sets the outside conditions (screen size, frame length, time scale, log
// messages), lets frames pass with step(), then reads the component itself or the UiText beside
// it. FpsCounter and LogView put the component and its text on one object, and their start() hands
// back the component. The rates and the screen shapes come from tables of cases.
struct ScreenCase {
    int width, height;
    float expectSize;
};

class CameraFit : public ShellFixture, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(CameraFit, SquarerScreensSeeMoreOfTheScene) {
    Application::setScreenSize(GetParam().width, GetParam().height);
    startIn("Menu", R"({"objects": [{"name": "Camera", "components": [
        {"type": "Camera", "orthographicSize": 3}, {"type": "CameraFitScript"}]}]})");
    // The scene starts the camera at 3, which is neither result, so 5 or 6 can come only from the
    // script. The border lies at width / height = 1.5: 1500 / 1000 gives 5, while 1499 / 1000 =
    // 1.499 gives 6.
    EXPECT_EQ(object("Camera")->getComponent<Camera>()->orthographicSize, GetParam().expectSize);
}

INSTANTIATE_TEST_SUITE_P(Aspects, CameraFit,
                         ::testing::Values(ScreenCase{1024, 768, 6},  // 4:3, 1.33
                                           ScreenCase{1920, 1080, 5}, // 16:9, 1.78
                                           ScreenCase{1500, 1000, 5}, // exactly 1.5
                                           ScreenCase{1499, 1000, 6},
                                           ScreenCase{720, 1280, 6})); // upright

using CameraFitAlone = ShellFixture;

TEST_F(CameraFitAlone, WarnsWithoutACamera) {
    startIn("Menu", R"({"objects": [{"name": "Nothing", "components": [
        {"type": "CameraFitScript"}]}]})");
    EXPECT_EQ(log.countContaining("without a camera"), 1u);
}

class FpsCounter : public ShellFixture {
protected:
    PerformanceController* start() {
        startIn("Menu", R"({"objects": [{"name": "Fps", "components": [
            {"type": "UiText"}, {"type": "PerformanceController", "FpsText": "Fps"}]}]})");
        return object("Fps")->getComponent<PerformanceController>();
    }
    std::string shown() { return object("Fps")->getComponent<UiText>()->text; }
};

struct RateCase {
    double frameSeconds;
    int expectFps;
};

class FpsRate : public FpsCounter, public ::testing::WithParamInterface<RateCase> {};

TEST_P(FpsRate, ConvergesOnTheFrameRate) {
    auto* fps = start();
    // The count is in frames, not seconds, so a slow rate gets as many samples to settle on as a
    // fast one: 300 frames last 5 s at 60 a second and 15 s at 20.
    step(300, GetParam().frameSeconds);
    EXPECT_EQ(fps->Fps(), GetParam().expectFps);
    EXPECT_EQ(shown(), std::to_string(GetParam().expectFps));
}

INSTANTIATE_TEST_SUITE_P(Rates, FpsRate,
                         ::testing::Values(RateCase{1.0 / 60, 60}, RateCase{1.0 / 30, 30},
                                           RateCase{0.05, 20}));

TEST_F(FpsCounter, SmoothsOverAboutTenFrames) {
    auto* fps = start();
    step(60, 1.0 / 60);
    // Taken alone, a 0.1 s frame means 10 frames a second. The reading has to dip below 60 but
    // stay above 40.
    step(1, 0.1); // one slow frame
    EXPECT_GT(fps->Fps(), 40) << "one slow frame must not crash the reading";
    EXPECT_LT(fps->Fps(), 60);
    step(60, 1.0 / 60);
    EXPECT_EQ(fps->Fps(), 60);
}

TEST_F(FpsCounter, APausedGameStillCountsItsFrames) {
    auto* fps = start();
    // With the time scale at 0 the scaled time stands still, so a reading of 60 must come from
    // unscaled frame time.
    clock().setTimeScale(0);
    step(300, 1.0 / 60);
    EXPECT_EQ(fps->Fps(), 60);
}

TEST_F(FpsCounter, ShowsZeroBeforeItHasMeasuredAFrame) {
    auto* fps = start(); // its first frame has no frame before it
    EXPECT_EQ(fps->Fps(), 0);
    EXPECT_EQ(shown(), "0");
}

class LogView : public ShellFixture {
protected:
    LogDisplayController* start() {
        startIn("Menu", R"({"objects": [{"name": "Log", "components": [
            {"type": "UiText"}, {"type": "LogDisplayController", "Text": "Log"}]}]})");
        return object("Log")->getComponent<LogDisplayController>();
    }
    std::string shown() { return object("Log")->getComponent<UiText>()->text; }
};

TEST_F(LogView, AppendsEveryMessageOnANewLine) {
    auto* view = start();
    Log::info("first");
    Log::warning("second {}", 2);
    step();
    // The pattern begins with a line break, so the first message needs one before it too, and the
    // warning must appear without a level prefix.
    EXPECT_NE(shown().find("\nfirst\nsecond 2"), std::string::npos) << shown();
    // output() holds just the latest message, whereas the text keeps the earlier ones.
    EXPECT_EQ(view->output(), "second 2");
    EXPECT_EQ(view->stack(), "");
}

TEST_F(LogView, HearsNothingWhileDisabled) {
    start();
    object("Log")->setActive(false);
    Log::info("unheard");
    // Switched on again before the frame, so a message that had been queued while disabled would
    // get its chance to show.
    object("Log")->setActive(true);
    step();
    EXPECT_EQ(shown().find("unheard"), std::string::npos);
}

TEST_F(LogView, KeepsTheNewestLines) {
    start();
    for (int i = 0; i < 100; ++i)
        Log::info("line {}", i);
    step();
    auto text = shown();
    // A line brings its own leading line break, so counting breaks counts lines.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), long(LogDisplayController::kMaxLines));
    EXPECT_NE(text.find("line 99"), std::string::npos);
    EXPECT_EQ(text.find("line 69\n"), std::string::npos);
}

TEST_F(LogView, MessagesFromAnotherThreadShowInTheNextFrame) {
    start();
    std::thread worker([] { Log::info("from a worker"); });
    // The join makes sure the message has been logged before the frame that should show it.
    worker.join();
    step();
    EXPECT_NE(shown().find("from a worker"), std::string::npos);
}

TEST_F(LogView, AMessageAfterTheViewIsGoneIsHarmless) {
    start();
    GameObject::destroy(object("Log"));
    step();
    Log::info("after"); // the listener went with it
    step();
    // There is no state left to compare; the test fails by crashing.
    SUCCEED();
}

} // namespace
} // namespace wm::test
