#pragma once
// The menu screens of a scene (options, rating, gate, quit panel) and its main content. Screens
// are named by path from the scene's roots for hiding, and found by name, inactive ones too,
// for showing.

#include <string>
#include <vector>

namespace wm {

class GameObject;

class MenuScreens {
public:
    static constexpr const char* kMain = "Main";

    // Hides every open screen of `paths`; true when one was open.
    static bool hideOpen(const std::vector<std::string>& paths);
    // Activates the object of that name (inactive ones are found too); false when there is none.
    static bool show(const std::string& name);
    static bool hide(const std::string& name);
    // The active object at a path from a root, or null.
    static GameObject* activeAt(const std::string& path);
};

} // namespace wm
