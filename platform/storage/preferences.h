#pragma once
// The game's one store of preferences, in the user's preference folder. Tests and tools point
// it elsewhere with setFolder() or the environment variable WM_PREFS_DIR.

#include "platform/storage/key_value_store.h"

#include <filesystem>
#include <optional>

namespace wm {

class Preferences {
public:
    static constexpr const char* kFileName = "preferences.json";
    static constexpr const char* kFolderVariable = "WM_PREFS_DIR";

    // Opened (and read) on first use.
    static KeyValueStore& store();

    // The folder in use: the one set here, else WM_PREFS_DIR, else the platform's preference
    // folder. Empty when there is none (the store then keeps its values in memory only).
    static std::filesystem::path folder();

    // Closes the open store (unsaved changes are lost, as in a crash); the next store() opens
    // the file in the new folder. No folder goes back to the default one.
    static void setFolder(std::optional<std::filesystem::path> folder);
};

} // namespace wm
