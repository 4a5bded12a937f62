// The preference loader over any bytes: the file is written where a previous run keeps it, and
// the game starts against it (read, correct, write back).

#include "core/settings/global_settings.h"
#include "core/settings/user_preferences.h"
#include "fuzz_log_guard.h"
#include "platform/localization/localization.h"
#include "platform/objects/game_object.h"
#include "platform/runtime/runtime.h"
#include "platform/storage/preferences.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// In memory where the system offers it: every input is a save with its flushes.
const fs::path& folder() {
    static const auto* f = [] {
        fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        return new fs::path(base / ("wm-prefs-fuzz-" + std::to_string(::getpid())));
    }(); // never freed: the exit handler below still needs it
    return *f;
}

wm::Runtime& runtime() {
    static std::unique_ptr<wm::Runtime> r = [] {
        wm::fuzz::guardLog();
        std::atexit([] { fs::remove_all(folder()); });
        return std::make_unique<wm::Runtime>();
    }();
    return *r;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& rt = runtime();
    fs::remove_all(folder());
    fs::create_directories(folder());
    std::ofstream(folder() / wm::Preferences::kFileName, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    // A new process: nothing loaded, the store read from disk.
    wm::Preferences::setFolder(folder());
    wm::GlobalSettings::ResetToInitialValues();
    wm::UserPreferences::ResetInitialized();
    wm::Localization::reset();
    auto prefs = wm::GameObject::create("UserPreferences");
    prefs->addComponent<wm::UserPreferences>();
    rt.frame(1.0 / 60.0);
    wm::GameObject::destroyImmediate(prefs.get());
    rt.frame(1.0 / 60.0);
    return 0;
}
