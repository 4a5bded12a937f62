#pragma once
// What the desktop does for Application: links open in the user's browser or mail program
// through SDL_OpenURL (never a shell), and the screen saver is held off while the game asks.
// Installed by the windowed host only: headless and scripted runs never open anything.

#include <string_view>

namespace wm {

class DesktopServices {
public:
    static void install();
    // Only https and mailto addresses, without spaces or control characters, are handed on.
    static bool isOpenableUrl(std::string_view url);
};

} // namespace wm
