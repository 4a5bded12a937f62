// Every scene and template in scenes/ loads and runs a second without one warning or error.
// The lists are read from the folder when the tests are listed, so a new file is checked
// without anyone adding it here.

#include "core/settings/global_settings.h"
#include "core/settings/user_preferences.h"
#include "harness/expected_offline_errors.h"
#include "platform/audio/audio_system.h"
#include "platform/core/resources.h"
#include "platform/localization/localization.h"
#include "platform/physics/physics_settings.h"
#include "platform/render/atlas_library.h"
#include "platform/render/scene_atlas_load.h"
#include "platform/render/scene_atlases.h"
#include "platform/scene/scene_loader.h"
#include "platform/scene/template_library.h"
#include "platform/storage/preferences.h"
#include "shell/navigation/game_manager.h"
#include "storage/temp_folder.h"
#include "ui/ui_fixture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace wm::test {
namespace {

namespace fs = std::filesystem;

// Names of the JSON files in `folder` that `accept` takes, sorted.
template <class Accept>
std::vector<std::string> dataFiles(const fs::path& folder, Accept accept) {
    std::vector<std::string> names;
    std::error_code ec;
    for (auto& entry : fs::directory_iterator(folder, ec))
        if (entry.path().extension() == ".json" && accept(entry.path()))
            names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Whether the top level is an object with "objects", read without building the document:
// every test process lists the tests, and a scene is large.
class SceneShapeReader : public nlohmann::json_sax<nlohmann::json> {
public:
    bool isScene() const { return topObject_ && hasObjects_; }

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override {
        if (depth_++ == 0) topObject_ = true;
        return true;
    }
    bool key(string_t& k) override {
        if (depth_ == 1 && k == "objects") hasObjects_ = true;
        return true;
    }
    bool end_object() override { return --depth_, true; }
    bool start_array(std::size_t) override { return ++depth_, true; }
    bool end_array() override { return --depth_, true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

private:
    int depth_ = 0;
    bool topObject_ = false, hasObjects_ = false;
};

std::vector<std::string> sceneNames() {
    // Project data (physics settings) sits beside the scenes; a scene has "objects". A file
    // that is not JSON is listed, so its test fails.
    return dataFiles(MEADOW_SOURCE_SCENES, [](const fs::path& file) {
        std::ifstream in(file);
        SceneShapeReader reader;
        bool valid = nlohmann::json::sax_parse(in, &reader);
        return !valid || reader.isScene();
    });
}

std::vector<std::string> templateNames() {
    return dataFiles(fs::path(MEADOW_SOURCE_SCENES) / "templates",
                     [](const fs::path&) { return true; });
}

std::string safeTestName(const ::testing::TestParamInfo<std::string>& info) {
    std::string name = info.param;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

class ShippedData : public UiFixture, public ::testing::WithParamInterface<std::string> {
protected:
    ShippedData() : savedRoot_(Resources::root()), savedScenes_(Resources::scenesDir()) {
        Resources::setRoot(MEADOW_RESOURCES);
        Resources::setScenesDir(MEADOW_SOURCE_SCENES);
        // The project's layers and tags: the runtime was made before the folder was set.
        PhysicsSettings::instance().loadFile(fs::path(MEADOW_SOURCE_SCENES) /
                                             "physics_settings.json");
        AtlasLibrary::instance().clear();
        TemplateLibrary::instance().clear();
        if (auto* audio = AudioSystem::current())
            audio->clips().setRoot(fs::path(MEADOW_RESOURCES) / "audio");
        Preferences::setFolder(prefs_.path());
        GlobalSettings::ResetToInitialValues();
        UserPreferences::ResetInitialized();
        GameManager::ResetNavigationState();
        Localization::reset();
    }
    ~ShippedData() override {
        Preferences::setFolder(std::nullopt);
        GlobalSettings::ResetToInitialValues();
        UserPreferences::ResetInitialized();
        GameManager::ResetNavigationState();
        Localization::reset();
        TemplateLibrary::instance().clear();
        Resources::setRoot(savedRoot_);
        Resources::setScenesDir(savedScenes_);
        AtlasLibrary::instance().clear();
    }

    // The errors an offline run always writes (no ad fill, no remote configuration client) are
    // the shipped behaviour, not a fault of the scene.
    void expectQuietLog(const std::string& what) {
        for (auto& line : log.lines())
            if (!IsExpectedOfflineError(line.message))
                EXPECT_LT(line.level, LogLevel::Warning) << what << ": " << line.message;
    }

    TempFolder prefs_;
    fs::path savedRoot_, savedScenes_;
};

class EveryScene : public ShippedData {};
class EveryTemplate : public ShippedData {};

TEST_P(EveryScene, LoadsAndRunsASecondWithoutAWarning) {
    auto op = runtime().scenes().loadSceneAsync(GetParam());
    for (int i = 0; i < 60 && runtime().scenes().hasPendingLoad(); ++i)
        step();
    ASSERT_TRUE(op->isDone()) << GetParam() << " is still loading";
    EXPECT_FALSE(op->failed()) << GetParam();
    EXPECT_EQ(runtime().scenes().activeSceneName(), GetParam());
    step(60);
    expectQuietLog(GetParam());
}

TEST_P(EveryTemplate, BuildsAndRunsASecondInAnEmptySceneWithoutAWarning) {
    loadScene(R"({"objects": [{"name": "Main Camera", "components": [{"type": "Camera"}]}]})");
    auto ref = TemplateLibrary::instance().get(GetParam());
    ASSERT_TRUE(ref) << GetParam();
    // In play a template's atlases come with the scene that names it; here the test names it.
    auto& atlases = AtlasLibrary::instance();
    SceneAtlasLoad(SceneAtlases::of(ref->data, [&](const std::string& n) {
        return atlases.isKnown(n);
    })).finish();
    EXPECT_NE(SceneLoader::instantiate(ref), nullptr) << GetParam(); // else it logs why
    step(60);
    expectQuietLog(GetParam());
}

INSTANTIATE_TEST_SUITE_P(ScenesFolder, EveryScene, ::testing::ValuesIn(sceneNames()), safeTestName);
INSTANTIATE_TEST_SUITE_P(TemplatesFolder, EveryTemplate, ::testing::ValuesIn(templateNames()),
                         safeTestName);

} // namespace
} // namespace wm::test
