#pragma once
// Shell tests: scenes loaded by name come from a folder of the test's own, the navigation state
// and the settings start as in a fresh run, and the links the game opens and its screen-on
// requests are recorded instead of reaching the desktop.

#include "core/settings/deployment_config.h"
#include "core/settings/global_settings.h"
#include "harness/scene_fixture.h"
#include "platform/core/resources.h"
#include "shell/navigation/game_manager.h"
#include "shell/navigation/interstitial_presenter.h"
#include "shell/parental_gate/calculator_manager.h"
#include "storage/temp_folder.h"

#include <string>
#include <vector>

namespace wm::test {

class ShellFixture : public SceneFixture {
public:
    static constexpr const char* kPrivacy = "https://meadow.example/privacy";
    static constexpr const char* kMakerPage = "https://store.example/dev?id=meadow";
    static constexpr const char* kDetailsPage = "https://store.example/details?id=meadow";
    static constexpr const char* kSupportMail = "mailto:help@meadow.example";

protected:
    ShellFixture() : savedScenes_(Resources::scenesDir()) {
        Resources::setScenesDir(sceneFolder.path());
        Application::setHandlers({[this](bool on) { screenOnRequests.push_back(on); },
                                  [this](const std::string& url) {
                                      openedUrls.push_back(url);
                                      return true;
                                  }});
        Application::setKeepScreenOn(false);
        screenOnRequests.clear();
        DeploymentConfig config;
        config.PrivacyPolicyUrl = kPrivacy;
        config.MakerStorePageUrl = kMakerPage;
        config.AppStoreDetailsPageUrl = kDetailsPage;
        config.SupportMailUrl = kSupportMail;
        DeploymentConfig::SetCurrent(config);
    }
    ~ShellFixture() override {
        Application::setHandlers({});
        Application::setKeepScreenOn(false);
        Resources::setScenesDir(savedScenes_);
    }

    // A scene file that LoadScene can find by name.
    void writeScene(const std::string& name, const std::string& json) {
        TempFolder::write(sceneFolder / (name + ".json"), json);
    }
    // Starts the run in `name` (its Start calls done).
    void startIn(const std::string& name, const std::string& json) {
        loadScene(json, name);
        step();
    }

    GameManager* manager() { return GameManager::InScene(); }
    const std::string& activeScene() { return runtime().scenes().activeSceneName(); }

    // The back key down for one frame and up in the next.
    void pressBack() {
        input().keyPress(Key::Escape);
        step();
        input().keyRelease(Key::Escape);
        step();
    }
    bool isActive(const std::string& path) {
        auto* o = object(path);
        return o && o->activeInHierarchy();
    }

    TempFolder sceneFolder;
    std::vector<std::string> openedUrls;
    std::vector<bool> screenOnRequests;

private:
    std::filesystem::path savedScenes_;
};

} // namespace wm::test
