/*
 * Runs tests against the shipped scenes while keeping their process-wide state apart. The
 * constructor redirects resources, physics settings and preferences, resets the run state, then
 * installs simulated screen pinning and a recording link handler; the destructor undoes the
 * redirections of folders and handlers and resets the run state again. A test calls start() first,
 * then drives the scene by path through the tap and key helpers and reads the outcome from
 * shows(), text() and the recorded members. Scene changes take several frames, so
 * stepUntilLoaded() belongs between the tap that causes one and the next check.
 */
#pragma once
// The shipped scenes and templates with the built art, sounds and configuration, as a person
// uses them: taps on real buttons, slides on the real lock, the back key. Fresh preferences,
// settings and navigation state for every test; links the game opens are recorded.

#include "core/settings/global_settings.h"
#include "core/settings/user_preferences.h"
#include "platform/audio/audio_system.h"
#include "platform/core/resources.h"
#include "platform/localization/localization.h"
#include "platform/physics/physics_settings.h"
#include "platform/pinning/screen_pinning.h"
#include "platform/pinning/simulated_screen_pinning.h"
#include "platform/render/atlas_library.h"
#include "platform/scene/template_library.h"
#include "platform/storage/preferences.h"
#include "platform/store_review/store_review.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_text.h"
#include "shell/child_lock/lock_task_mode.h"
#include "shell/navigation/game_manager.h"
#include "shell/navigation/interstitial_presenter.h"
#include "shell/parental_gate/calculator_manager.h"
#include "shell/rating/in_app_review_manager.h"
#include "shell/usage/user_behavior.h"
#include "storage/temp_folder.h"
#include "ui/ui_fixture.h"

#include <filesystem>

namespace wm::test {

class ShippedSceneFixture : public UiFixture {
protected:
    // The initializer list saves the old folders before the body replaces them.
    ShippedSceneFixture() : savedRoot_(Resources::root()), savedScenes_(Resources::scenesDir()) {
        Resources::setRoot(MEADOW_RESOURCES);
        Resources::setScenesDir(MEADOW_SOURCE_SCENES);
        // The project's layers and tags: the runtime was made before the folder was set.
        PhysicsSettings::instance().loadFile(std::filesystem::path(MEADOW_SOURCE_SCENES) /
                                             "physics_settings.json");
        // Emptied after the folders change, so art and templates kept from an earlier test are not
        // used here.
        AtlasLibrary::instance().clear();
        TemplateLibrary::instance().clear();
        if (auto* audio = AudioSystem::current())
            audio->clips().setRoot(std::filesystem::path(MEADOW_RESOURCES) / "audio");
        Preferences::setFolder(prefs.path());
        // Must come before the pinning is installed below, because the reset itself installs a
        // null one.
        resetRunState();
        pinning = std::make_shared<SimulatedScreenPinning>();
        ScreenPinning::install(pinning);
        Application::setHandlers({{}, [this](const std::string& url) {
                                      opened.push_back(url);
                                      return true;
                                  }});
    }
    ~ShippedSceneFixture() override {
        // The handler captures this and writes to opened, so it is removed while the members still
        // exist.
        Application::setHandlers({});
        resetRunState();
        // Lets go of the temporary folder before the prefs member is destroyed, which happens
        // after this body.
        Preferences::setFolder(std::nullopt);
        TemplateLibrary::instance().clear();
        Resources::setRoot(savedRoot_);
        Resources::setScenesDir(savedScenes_);
        AtlasLibrary::instance().clear();
    }

    // Runs both before and after each test, so neither a test from another fixture nor this one
    // leaks state through the statics. New static state in the shell needs a line here.
    static void resetRunState() {
        // Replaced by a callable that does nothing, which drops the action an earlier test left
        // waiting behind the gate.
        CalculatorManager::OnSucces = [] {};
        GlobalSettings::ResetToInitialValues();
        UserPreferences::ResetInitialized();
        GameManager::ResetNavigationState();
        Localization::reset();
        UserBehavior::ResetRunState();
        InAppReviewManager::ResetRunState();
        InterstitialPresenter::Uninstall();
        StoreReview::installFactory({});
        ScreenPinning::install(nullptr);
        ScreenPinning::setCloseRefusedHandler({});
        ScreenPinning::requestPinAtStart(false);
        LockTaskMode::ErrorMsg.clear();
    }

    void start(const std::string& scene) {
        auto text =
            Resources::readText(std::filesystem::path(MEADOW_SOURCE_SCENES) / (scene + ".json"));
        ASSERT_TRUE(text) << scene;
        loadScene(*text, scene);
        step(2);
    }
    void stepUntilLoaded() {
        // Gives up after 60 frames, so a stuck load ends in a failed check by the caller and not
        // in an endless loop.
        for (int i = 0; i < 60 && runtime().scenes().hasPendingLoad(); ++i)
            step();
        step(2);
    }
    const std::string& activeScene() { return runtime().scenes().activeSceneName(); }

    Vec2 centreOf(const std::string& path) {
        auto* rt = component<RectTransform>(path);
        EXPECT_TRUE(rt) << path;
        if (!rt || !rt->canvasFrame()) return {};
        return rt->canvas()->canvasToScreen(rt->canvasFrame()->rect()).center();
    }
    // The whole rectangle in screen coordinates, for gestures that need more than the centre, such
    // as a slide. Without a canvas frame it is a default Rect.
    Rect screenRectOf(const std::string& path) {
        auto* rt = component<RectTransform>(path);
        EXPECT_TRUE(rt) << path;
        if (!rt || !rt->canvasFrame()) return {};
        return rt->canvas()->canvasToScreen(rt->canvasFrame()->rect());
    }
    void tapAt(const std::string& path) {
        Vec2 p = centreOf(path);
        pointerGesture(p, {}, p);
    }
    bool shows(const std::string& path) {
        auto* o = object(path);
        return o && o->activeInHierarchy();
    }
    std::string text(const std::string& path) {
        auto* t = component<UiText>(path);
        return t ? t->text : "<no text at " + path + ">";
    }
    // Needs an open gate. Its assertions end only this helper, so the calling test continues after
    // a failure.
    void solveGate() {
        auto* gate = component<CalculatorManager>("Canvas/Calculator/Box");
        ASSERT_TRUE(gate);
        for (auto* b : {"Answer1", "Answer2", "Answer3", "Answer4"})
            if (text(std::string("Canvas/Calculator/Box/Answers/") + b + "/Label") ==
                gate->SelectedSet().GoodAnswer) {
                tapAt(std::string("Canvas/Calculator/Box/Answers/") + b);
                return;
            }
        FAIL() << "no button shows the answer";
    }
    void pressBack() {
        input().keyPress(Key::Escape);
        step();
        input().keyRelease(Key::Escape);
        step();
    }

    TempFolder prefs;
    std::vector<std::string> opened;
    // Shared with ScreenPinning, so a test can steer and inspect the same object the game uses.
    std::shared_ptr<SimulatedScreenPinning> pinning;

private:
    std::filesystem::path savedRoot_, savedScenes_;
};

} // namespace wm::test
