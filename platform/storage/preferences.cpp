/*
 * Finds the folder of the preference file and keeps one process-wide store open on it. store()
 * creates the store on its first call from whatever folder() answers then; setFolder() changes
 * that answer and destroys the open store, so a reference taken from store() earlier must not be
 * used afterwards.
 */
#include "platform/storage/preferences.h"

#include "platform/core/log.h"
#include "platform/core/process_state.h"

#include <SDL.h>
#include <cstdlib>
#include <memory>

namespace wm {
namespace {

constexpr const char* kOrganisation = "WobblyMeadow";
constexpr const char* kApplication = "WobblyMeadow";

std::optional<std::filesystem::path>& folderOverride() {
    static std::optional<std::filesystem::path> folder;
    return folder;
}

std::unique_ptr<KeyValueStore>& openStore() {
    static std::unique_ptr<KeyValueStore> store;
    return store;
}

std::filesystem::path platformFolder() {
    char* path = SDL_GetPrefPath(kOrganisation, kApplication);
    if (!path) {
        Log::warning("preferences: no preference folder ({}); settings last only for this run",
                     SDL_GetError());
        return {};
    }
    std::filesystem::path folder(path);
    // SDL allocated the string, so it is freed here, after `folder` has taken its copy.
    SDL_free(path);
    return folder;
}

} // namespace

std::filesystem::path Preferences::folder() {
    if (folderOverride()) return *folderOverride();
    if (const char* env = std::getenv(kFolderVariable); env && *env) return env;
    return platformFolder();
}

KeyValueStore& Preferences::store() {
    auto& store = openStore();
    if (!store) {
        auto dir = folder();
        // An empty folder must stay an empty path: joined with kFileName it would become a
        // relative "preferences.json" in the working directory.
        store = std::make_unique<KeyValueStore>(dir.empty() ? dir : dir / kFileName);
    }
    return *store;
}

void Preferences::setFolder(std::optional<std::filesystem::path> folder) {
    folderOverride() = std::move(folder);
    openStore().reset();
}

WM_PROCESS_STATE_RESET(PreferencesFolder, [] { Preferences::setFolder(std::nullopt); })

} // namespace wm
