#include "platform/render/scene_atlas_load.h"

#include "platform/core/json_limits.h"
#include "platform/core/resources.h"
#include "platform/render/render_backend.h"
#include "platform/render/render_system.h"
#include "platform/render/scene_atlases.h"

namespace wm {

namespace {
const bool installed = [] {
    SceneManager::setPreparer(&SceneAtlasLoad::forScene);
    return true;
}();
} // namespace

SceneAtlasLoad::SceneAtlasLoad(std::set<std::string> needs)
    : needs_(std::move(needs)), pending_(AtlasLibrary::instance().begin(needs_)) {}

SceneAtlasLoad::SceneAtlasLoad(std::set<std::string> needs, AtlasLibrary::Pending begun)
    : needs_(std::move(needs)), pending_(std::move(begun)) {
    AtlasLibrary::instance().beginMore(pending_, needs_);
}

// A load dropped before its build still has workers running: wait for them, keep nothing.
SceneAtlasLoad::~SceneAtlasLoad() = default;

std::unique_ptr<ScenePreparation> SceneAtlasLoad::forScene(const std::string& text) {
    std::string refused;
    auto data = JsonLimits::parse(text, refused);
    auto& library = AtlasLibrary::instance();
    // Each atlas begins decoding the moment the walk meets it: the walk reads every template.
    AtlasLibrary::Pending begun;
    auto needs = SceneAtlases::of(
        data, [&library](const std::string& name) { return library.isKnown(name); },
        [&](const std::string& atlas) { library.beginMore(begun, {atlas}); });
    return std::make_unique<SceneAtlasLoad>(std::move(needs), std::move(begun));
}

std::unique_ptr<ScenePreparation> SceneAtlasLoad::forSceneFile(const std::string& name) {
    if (name.empty() || name.find_first_of("/\\.") != std::string::npos) return nullptr;
    auto text = Resources::readText(Resources::scenesDir() / (name + ".json"));
    return text ? forScene(*text) : nullptr;
}

void SceneAtlasLoad::finish() {
    auto* render = RenderSystem::current();
    RenderBackend* backend = render ? render->backend() : nullptr;
    auto upload = [backend](const std::shared_ptr<Texture>& t) {
        if (backend) backend->preload(t);
    };
    auto& library = AtlasLibrary::instance();
    library.finish(pending_, upload);
    // Another scene's activation may have freed one since this load began.
    auto again = library.begin(needs_);
    library.finish(again, upload);
}

void SceneAtlasLoad::activated() {
    AtlasLibrary::instance().keepOnly(needs_);
}

} // namespace wm
