// The scene and template loader over any bytes: loaded as a scene and placed as a template in a
// running game, then run for a few frames so the components' own checks run too.

#include "fuzz_log_guard.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene_loader.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/template_library.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace {

wm::Runtime& runtime() {
    static std::unique_ptr<wm::Runtime> r = [] {
        wm::fuzz::guardLog();
        return std::make_unique<wm::Runtime>();
    }();
    return *r;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& rt = runtime();
    std::string text(reinterpret_cast<const char*>(data), size);
    rt.scenes().loadSceneFromText("Fuzz", text);
    for (int i = 0; i < 3; ++i)
        rt.frame(1.0 / 60.0);
    if (auto t = wm::TemplateLibrary::instance().add("Fuzz", text)) {
        wm::SceneLoader::instantiate(t);
        for (int i = 0; i < 3; ++i)
            rt.frame(1.0 / 60.0);
    }
    // The next input starts from an empty scene.
    rt.scenes().loadSceneFromText("Empty", R"({"objects": []})");
    rt.frame(1.0 / 60.0);
    wm::TemplateLibrary::instance().clear();
    return 0;
}
