/*
 * Connects the game's link and screen saver requests to SDL. Links pass a filter first, and a
 * refused or failed open is logged and returned as false.
 */
#include "platform/host/desktop_services.h"

#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/core/text.h"

#include <SDL.h>
#include <cctype>
#include <string>

namespace wm {

namespace {

bool openUrl(const std::string& url) {
    if (!DesktopServices::isOpenableUrl(url)) {
        Log::warning("refused to open '{}': only https and mailto addresses are opened", url);
        return false;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::warning("could not open {}: {}", url, SDL_GetError());
        return false;
    }
    return true;
}

void keepScreenOn(bool on) {
    if (on)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

} // namespace

bool DesktopServices::isOpenableUrl(std::string_view url) {
    // Bytes are read as unsigned, so those from 0x80 up are not taken for negative values and
    // refused as control characters.
    for (unsigned char c : url)
        if (c <= ' ' || c == 0x7f) return false;
    if (text::startsWithIgnoreCase(url, "https://")) return url.size() > 8;
    if (text::startsWithIgnoreCase(url, "mailto:")) return url.size() > 7;
    return false;
}

void DesktopServices::install() {
    Application::setHandlers({keepScreenOn, openUrl});
    // A manager may have asked before the window existed.
    keepScreenOn(Application::keepScreenOn());
}

} // namespace wm
