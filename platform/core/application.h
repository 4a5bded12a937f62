#pragma once
// What the game may ask of the program around it: quitting, the screen size, keeping the screen
// on, opening a link. The app installs the real handlers; tests and headless runs record.

#include "platform/core/math.h"

#include <functional>
#include <string>

namespace wm {

class Application {
public:
    static void quit();
    static bool quitRequested();
    static void resetQuit();

    // Pixels of the drawable area.
    static int screenWidth();
    static int screenHeight();
    static void setScreenSize(int width, int height);
    static float screenDpi();
    static void setScreenDpi(float dpi);

    // Keeps the display from sleeping while true.
    static void setKeepScreenOn(bool on);
    static bool keepScreenOn();

    // Opens an external page; the platform decides how (never a shell).
    static bool openUrl(const std::string& url);
    // Pages asked for since the program started, opened or not.
    static int openUrlRequests();

    struct Handlers {
        std::function<void(bool)> keepScreenOn;
        std::function<bool(const std::string&)> openUrl;
    };
    static void setHandlers(Handlers h);
};

} // namespace wm
