#pragma once
// The settings stored generically by name, under "GlobalSettings." + the name; the remote
// configuration may overwrite exactly these.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace wm {

class SaveToUserPref {
public:
    struct Entry {
        std::string name; // the setting's name in GlobalSettings
        std::variant<bool*, std::int32_t*> target;

        std::string Key() const { return "GlobalSettings." + name; }
        std::string Text() const;
        // False, with no change, for text that is not of the setting's type.
        bool Assign(std::string_view text, bool& changed) const;
    };

    // In the order the settings are declared.
    static const std::vector<Entry>& All();
    static const Entry* Find(std::string_view name);

    // Each stored value that reads as its type replaces the setting; the others keep theirs.
    static void LoadGlobalSettingsWithAttribute();
    // Into the open store; the caller flushes.
    static void SaveGlobalSettingsWithAttribute();
};

} // namespace wm
